// The radar picture laid out: the scale from the farthest row, every dot at its projected pixel, the
// watched rows larger and on top, labels that never overlap, the empty scan, the dot under a point, and
// the same at 144 DPI; and the texts of the tips.
#include "app/radar/radarPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/radar/distanceText.h"
#include "app/radar/radarTexts.h"
#include "app/ui/dpiScale.h"

namespace {

// One kilometre of latitude on the sphere of the Earth's mean radius, in degrees.
constexpr double KilometreOfLatitude = 1000 / (EarthRadiusMetres * 3.14159265358979323846 / 180);

const GeoPoint Centre{37.8, -122.4};

// A text is 7 pixels a byte wide and 14 high at 96 DPI (scaled by the test's DPI).
MeasureText measureAt(int dpi) {
  return [dpi](std::string_view text) { return TextSize{static_cast<int>(text.size()) * 7 * dpi / 96, 14 * dpi / 96}; };
}

std::vector<RadarRow> someRows() {
  return {
      {0, "云纹貂", {Centre.latitude + 0.5 * KilometreOfLatitude, Centre.longitude}, false, false},
      {1, "霜角獾", {Centre.latitude, Centre.longitude + 0.01}, true, false},  // 879 m east
      {2, "云纹鹬", {Centre.latitude - 0.2 * KilometreOfLatitude, Centre.longitude - 0.003}, false, true},
      {3, "霜角獾", {Centre.latitude + 0.6 * KilometreOfLatitude, Centre.longitude + 0.006}, true, true},
  };
}

const RadarPicture::Dot* dotOf(const RadarPicture& picture, int row) {
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (dot.row == row) return &dot;
  }
  return nullptr;
}

void expectNoLabelsOverlap(const RadarPicture& picture) {
  std::vector<LabelBox> labels;
  if (picture.scaleBox) labels.push_back(*picture.scaleBox);
  if (picture.emptyBox) labels.push_back(*picture.emptyBox);
  for (const RadarPicture::Ring& ring : picture.rings) {
    if (ring.labelBox) labels.push_back(*ring.labelBox);
  }
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (dot.nameBox) labels.push_back(*dot.nameBox);
  }
  const LabelBox bounds{0, 0, picture.width, picture.height};
  for (std::size_t a = 0; a < labels.size(); ++a) {
    EXPECT_TRUE(boxInside(labels[a], bounds));
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      EXPECT_FALSE(boxesOverlap(labels[a], labels[b])) << a << " " << b;
    }
  }
}

class RadarPictureAtDpi : public testing::TestWithParam<int> {};

TEST_P(RadarPictureAtDpi, DotsLieAtTheirProjectedPixelsInsideTheOuterRing) {
  const int dpi = GetParam();
  const int width = 380 * dpi / 96;
  const int height = 340 * dpi / 96;
  const RadarPicture picture = layOutRadar(someRows(), Centre, width, height, dpi, measureAt(dpi));
  EXPECT_EQ(picture.centre, (PixelPoint{width / 2, height / 2}));
  EXPECT_EQ(picture.outerRadius, height / 2 - scaleForDpi(24, dpi));
  // The farthest row is 879 m away: the rings are 1 km, 500 m, 250 m and 100 m.
  ASSERT_EQ(picture.rings.size(), 4u);
  EXPECT_EQ(picture.rings[0].metres, 1000);
  EXPECT_EQ(picture.rings[0].label, "1 公里");
  EXPECT_EQ(picture.rings[0].radius, picture.outerRadius);
  EXPECT_EQ(picture.rings[1].metres, 500);
  EXPECT_EQ(picture.rings[3].label, "100 米");
  EXPECT_DOUBLE_EQ(picture.pixelsPerMetre, picture.outerRadius / 1000.0);

  ASSERT_EQ(picture.dots.size(), 4u);
  // Ordinary rows first, the watched ones after them, each group in list order.
  EXPECT_EQ(picture.dots[0].row, 0);
  EXPECT_EQ(picture.dots[1].row, 2);
  EXPECT_EQ(picture.dots[2].row, 1);
  EXPECT_EQ(picture.dots[3].row, 3);
  for (const RadarRow& row : someRows()) {
    const RadarPicture::Dot* dot = dotOf(picture, row.row);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->at, pixelOf(projectedOffset(Centre, row.position), picture.centre, picture.pixelsPerMetre));
    EXPECT_EQ(dot->radius, scaleForDpi(row.watched ? 5 : 2, dpi));
    EXPECT_EQ(dot->watched, row.watched);
    EXPECT_EQ(dot->selected, row.selected);
    EXPECT_EQ(dot->name, row.watched ? row.name : "");
    EXPECT_EQ(dot->nameBox.has_value(), row.watched) << row.row;
    const long long dx = dot->at.x - picture.centre.x;
    const long long dy = dot->at.y - picture.centre.y;
    EXPECT_LE(dx * dx + dy * dy, 1LL * picture.outerRadius * picture.outerRadius);
  }
  // 500 m north on a 1 km ring: half the radius straight up.
  EXPECT_EQ(dotOf(picture, 0)->at.x, picture.centre.x);
  EXPECT_NEAR(picture.centre.y - dotOf(picture, 0)->at.y, picture.outerRadius / 2.0, 0.5);
  EXPECT_FALSE(picture.emptyBox);
  EXPECT_TRUE(picture.scaleBox);
  expectNoLabelsOverlap(picture);
}

TEST_P(RadarPictureAtDpi, AnEmptyScanShowsTheSmallestRingAndItsLine) {
  const int dpi = GetParam();
  const RadarPicture picture = layOutRadar({}, Centre, 380 * dpi / 96, 340 * dpi / 96, dpi, measureAt(dpi));
  ASSERT_EQ(picture.rings.size(), 1u);
  EXPECT_EQ(picture.rings[0].label, "100 米");
  EXPECT_TRUE(picture.dots.empty());
  ASSERT_TRUE(picture.emptyBox);
  EXPECT_GT(picture.emptyBox->top, picture.centre.y) << "below the cross";
  expectNoLabelsOverlap(picture);
}

TEST_P(RadarPictureAtDpi, TheDotUnderAPointIsTheTopmostOne) {
  const int dpi = GetParam();
  std::vector<RadarRow> rows = someRows();
  // An ordinary row right under the watched row 1.
  rows.push_back({4, "云纹貂", rows[1].position, false, false});
  const RadarPicture picture = layOutRadar(rows, Centre, 380 * dpi / 96, 340 * dpi / 96, dpi, measureAt(dpi));
  const PixelPoint watched = dotOf(picture, 1)->at;
  EXPECT_EQ(rowAtPixel(picture, watched, dpi), 1);
  const int reach = scaleForDpi(5, dpi) + scaleForDpi(3, dpi);
  EXPECT_EQ(rowAtPixel(picture, {watched.x + reach, watched.y}, dpi), 1) << "at the edge of the slop";
  EXPECT_EQ(rowAtPixel(picture, {watched.x + reach + 1, watched.y}, dpi), -1);
  EXPECT_EQ(rowAtPixel(picture, dotOf(picture, 0)->at, dpi), 0);
  EXPECT_EQ(rowAtPixel(picture, {2, 2}, dpi), -1);
}

INSTANTIATE_TEST_SUITE_P(Dpi, RadarPictureAtDpi, testing::Values(96, 144));

TEST(RadarPicture, CrowdedNamesShiftOrDropButNeverOverlap) {
  std::vector<RadarRow> rows;
  for (int k = 0; k < 40; ++k) {
    // Every third row is not watched: names keep off its dot too.
    rows.push_back({k,
                    "霜角獾霜角獾",
                    {Centre.latitude + (k % 7) * 0.0004, Centre.longitude + (k / 7) * 0.0005},
                    k % 3 != 0,
                    k == 38});
  }
  const RadarPicture picture = layOutRadar(rows, Centre, 300, 300, 96, measureAt(96));
  int named = 0;
  for (const RadarPicture::Dot& dot : picture.dots) named += dot.nameBox ? 1 : 0;
  EXPECT_GT(named, 0);
  EXPECT_LT(named, 26);
  // The selected row's name goes first, so it is always shown.
  EXPECT_TRUE(dotOf(picture, 38)->nameBox);
  expectNoLabelsOverlap(picture);
  // No name lies over the cross.
  const int arm = picture.crossArm;
  const LabelBox cross{picture.centre.x - arm, picture.centre.y - arm, picture.centre.x + arm + 1,
                       picture.centre.y + arm + 1};
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (!dot.nameBox) continue;
    EXPECT_FALSE(boxesOverlap(*dot.nameBox, cross)) << dot.row;
  }
  // No name lies over a dot.
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (!dot.nameBox) continue;
    for (const RadarPicture::Dot& other : picture.dots) {
      const LabelBox dotBox{other.at.x - other.radius, other.at.y - other.radius, other.at.x + other.radius + 1,
                            other.at.y + other.radius + 1};
      EXPECT_FALSE(boxesOverlap(*dot.nameBox, dotBox)) << dot.row << " over " << other.row;
    }
  }
}

TEST(RadarPicture, AtMostSoManyNamesAreTriedTheSelectedOneFirst) {
  std::vector<RadarRow> rows;
  for (int k = 0; k < 3000; ++k) {
    rows.push_back(
        {k, "霜角獾", {Centre.latitude + (k % 60) * 0.0002, Centre.longitude + (k / 60) * 0.0002}, true, k == 2999});
  }
  const RadarPicture picture = layOutRadar(rows, Centre, 380, 360, 96, measureAt(96));
  int named = 0;
  for (const RadarPicture::Dot& dot : picture.dots) named += dot.nameBox ? 1 : 0;
  EXPECT_GT(named, 0);
  EXPECT_LE(named, static_cast<int>(MostNamesTried));
  EXPECT_TRUE(dotOf(picture, 2999)->nameBox);
  EXPECT_EQ(picture.dots.size(), 3000u) << "every row keeps its dot";
  expectNoLabelsOverlap(picture);
}

TEST(RadarPicture, RowsWithoutAPlaceAreLeftOut) {
  const std::vector<RadarRow> rows = {
      {0, "a", {Centre.latitude + 0.001, Centre.longitude}, false, false},
      {1, "b", {1.0 / 0.0, Centre.longitude}, true, false},
      {2, "c", {95, Centre.longitude}, true, false},
  };
  const RadarPicture picture = layOutRadar(rows, Centre, 300, 300, 96, measureAt(96));
  ASSERT_EQ(picture.dots.size(), 1u);
  EXPECT_EQ(picture.dots[0].row, 0);
  EXPECT_EQ(picture.rings[0].metres, 250);
}

TEST(RadarTexts, InfoTipsAndDotTips) {
  const struct {
    const char* timeLeft;
    double metres;
    double bearing;
    const char* tip;
  } cases[] = {
      {"还剩 12分30秒", 850.4, 45, "还剩 12分30秒 · 距中心 850 米 东北"},
      {"已消失", 1757.2, 89.99, "已消失 · 距中心 1.8 公里 东"},
      {"", 850, 200, "距中心 850 米 南"},
      {"还剩 45秒", 0.3, 0, "还剩 45秒 · 距中心 0 米"},
      {"还剩 45秒", 999.5, 300, "还剩 45秒 · 距中心 1 公里 西北"},
  };
  for (const auto& c : cases) EXPECT_EQ(rowInfoTipText(c.timeLeft, c.metres, c.bearing), c.tip);
  // Under the column title "距中心".
  EXPECT_EQ(distanceAndDirectionText(850.4, 45), "850 米 东北");
  EXPECT_EQ(distanceAndDirectionText(0.3, 0), "0 米");
  EXPECT_EQ(dotTipText("霜角獾", "还剩 45秒", 850, 45), "霜角獾 · 距中心 850 米 东北 · 还剩 45秒");
  EXPECT_EQ(dotTipText("霜角獾", "", 850, 45), "霜角獾 · 距中心 850 米 东北");
  EXPECT_EQ(dotTipText("", "已消失", 12, 180), "距中心 12 米 南 · 已消失");
}

}  // namespace

namespace {

LabelBox grownBy(const LabelBox& box, int by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

// Rows at `farthest` metres north and half of it east, so that the rings go out to the ladder's next
// distance.
std::vector<RadarRow> rowsOutTo(double farthest) {
  const double degrees = farthest / 1000 * KilometreOfLatitude;
  return {{0, "云纹貂", {Centre.latitude + degrees, Centre.longitude}, false, false},
          {1, "霜角獾", {Centre.latitude - degrees / 2, Centre.longitude + degrees / 3}, true, false}};
}

// The rings' labels over ring sets, picture sizes, fonts and DPIs: each at its ring's top, right of the
// north line, inside the ring outside it, saying its distance as every distance is said; a gap of room
// between them and from the scale's label; the labelled rings the outermost ones (the inner labels that do not fit are
// left out, never put elsewhere).
TEST(RadarPicture, RingLabelsSitAtTheirRingsApartAndTheInnerOnesThatDoNotFitAreLeftOut) {
  const struct { int width, height; } sizes[] = {{90, 80}, {160, 140}, {240, 200}, {380, 360}, {500, 300}, {900, 800}};
  const double farthest[] = {0, 60, 300, 879, 2400, 15000, 90000};
  const int lineHeights[] = {12, 14, 17, 22};
  int labelled = 0, unlabelled = 0;
  for (const int dpi : {96, 144}) {
    for (const auto& size : sizes) {
      for (const double metres : farthest) {
        for (const int line : lineHeights) {
          SCOPED_TRACE(testing::Message() << dpi << " DPI, " << size.width << "x" << size.height << ", " << metres
                                          << " m, text " << line << " px high");
          const MeasureText measure = [dpi, line](std::string_view text) {
            return TextSize{static_cast<int>(text.size()) * 7 * dpi / 96, line * dpi / 96};
          };
          const int width = size.width * dpi / 96, height = size.height * dpi / 96;
          const RadarPicture picture = layOutRadar(rowsOutTo(metres), Centre, width, height, dpi, measure);
          const int gap = scaleForDpi(3, dpi);
          expectNoLabelsOverlap(picture);
          bool inner = false;  // a ring further out went unlabelled
          for (std::size_t k = 0; k < picture.rings.size(); ++k) {
            const RadarPicture::Ring& ring = picture.rings[k];
            EXPECT_EQ(ring.label, distanceText(ring.metres));
            if (!ring.labelBox) {
              inner = true;
              ++unlabelled;
              continue;
            }
            ++labelled;
            EXPECT_FALSE(inner) << "ring " << k << " labelled inside an unlabelled one";
            const LabelBox& box = *ring.labelBox;
            EXPECT_EQ(box.left, picture.centre.x + gap);
            EXPECT_EQ(box.bottom, picture.centre.y - ring.radius - gap);
            EXPECT_EQ(box.bottom - box.top, measure(ring.label).height);
            // In the band between its ring and the one outside it, clear of that ring's line.
            if (k > 0) {
              const long long dx = box.right - picture.centre.x, dy = picture.centre.y - box.top;
              const long long reach = picture.rings[k - 1].radius - gap;
              EXPECT_LE(dx * dx + dy * dy, reach * reach) << "ring " << k << " across the ring outside it";
            }
            for (std::size_t other = 0; other < k; ++other) {
              if (!picture.rings[other].labelBox) continue;
              EXPECT_FALSE(boxesOverlap(grownBy(box, gap - 1), *picture.rings[other].labelBox)) << k << " " << other;
            }
            if (picture.scaleBox) {
              EXPECT_FALSE(boxesOverlap(grownBy(box, gap - 1), *picture.scaleBox));
            }
          }
          // The radar's own size, with text of the message font's height, labels the outer ring.
          if (size.width == 380 && line <= 17) {
            EXPECT_TRUE(picture.rings.front().labelBox);
          }
        }
      }
    }
  }
  EXPECT_GT(labelled, 0);
  EXPECT_GT(unlabelled, 0) << "some pictures are too small for every label";
}

// Where each ring's label fits inside the ring outside it, every ring is labelled; in the radar's own
// size the innermost one does not.
TEST(RadarPicture, RingsFarEnoughApartAreAllLabelled) {
  const RadarPicture small = layOutRadar(rowsOutTo(879), Centre, 380, 360, 96, measureAt(96));
  ASSERT_EQ(small.rings.size(), 4u);
  EXPECT_TRUE(small.rings[2].labelBox) << "250 米";
  EXPECT_FALSE(small.rings[3].labelBox) << "100 米 is wider than the band inside 250 m";
  const RadarPicture picture = layOutRadar(rowsOutTo(879), Centre, 900, 800, 96, measureAt(96));
  ASSERT_EQ(picture.rings.size(), 4u);
  for (const RadarPicture::Ring& ring : picture.rings) EXPECT_TRUE(ring.labelBox) << ring.label;
  EXPECT_EQ(picture.scaleText, distanceText(picture.scale.metres));
}

}  // namespace

namespace {

void expectSamePicture(const RadarPicture& added, const RadarPicture& whole) {
  EXPECT_EQ(added.pixelsPerMetre, whole.pixelsPerMetre);
  ASSERT_EQ(added.rings.size(), whole.rings.size());
  for (std::size_t k = 0; k < whole.rings.size(); ++k) {
    EXPECT_EQ(added.rings[k].radius, whole.rings[k].radius);
    EXPECT_EQ(added.rings[k].labelBox, whole.rings[k].labelBox);
  }
  EXPECT_EQ(added.scaleBox, whole.scaleBox);
  EXPECT_EQ(added.emptyBox, whole.emptyBox);
  ASSERT_EQ(added.dots.size(), whole.dots.size());
  for (std::size_t k = 0; k < whole.dots.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "dot " << k);
    const RadarPicture::Dot& a = added.dots[k];
    const RadarPicture::Dot& b = whole.dots[k];
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.at.x, b.at.x);
    EXPECT_EQ(a.at.y, b.at.y);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.watched, b.watched);
    EXPECT_EQ(a.selected, b.selected);
    EXPECT_EQ(a.gone, b.gone);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.nameBox, b.nameBox);
  }
}

}  // namespace

// Rows added to a picture (an area's point) give the picture of all the rows laid out whole, or are
// refused where that picture would differ in more than their dots.
TEST(RadarPicture, RowsAddedToAPictureGiveThePictureLaidOutWhole) {
  const int dpi = 96;
  const double farMetres = 3000;
  // The first rows: ordinary ones and a watched one named beside its dot, all within 1 km.
  const std::vector<RadarRow> first = {
      {0, "云纹貂", {Centre.latitude + 0.5 * KilometreOfLatitude, Centre.longitude}},
      {1, "霜角獾", {Centre.latitude, Centre.longitude + 0.005}, true},
      {2, "云纹鹬", {Centre.latitude - 0.2 * KilometreOfLatitude, Centre.longitude - 0.003}, false, false, true},
  };
  const RadarPicture before = layOutRadar(first, Centre, 380, 360, dpi, measureAt(dpi), farMetres);
  const RadarPicture::Dot* named = dotOf(before, 1);
  ASSERT_TRUE(named && named->nameBox);
  // A place whose dot lies in the middle of that name.
  const Projection projection(Centre);
  const LabelBox name = *named->nameBox;
  const PixelPoint middle{(name.left + name.right) / 2, (name.top + name.bottom) / 2};
  GeoPoint underName{};
  for (int step = -4000; step <= 4000; ++step) {
    for (int lift = -200; lift <= 200 && underName.latitude == 0; lift += 10) {
      const GeoPoint place{Centre.latitude + lift * 1e-6, Centre.longitude + step * 1e-5};
      const PixelPoint at = pixelOf(projection.offsetOf(place), before.centre, before.pixelsPerMetre);
      if (at.x == middle.x && at.y == middle.y) underName = place;
    }
  }
  ASSERT_NE(underName.latitude, 0);
  struct Case {
    const char* what;
    std::vector<RadarRow> added;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"ordinary rows inside the reach",
       {{3, "云纹貂", {Centre.latitude - 0.9 * KilometreOfLatitude, Centre.longitude + 0.01}},
        {4, "云纹貂", {Centre.latitude + 0.1 * KilometreOfLatitude, Centre.longitude - 0.02}, false, false, true},
        {5, "云纹貂", {std::nan(""), Centre.longitude}}},
       true},
      {"none", {}, true},
      {"a row farther than the reach, the rings the same",
       {{3, "云纹貂", {Centre.latitude + 0.028, Centre.longitude}}},
       true},
      {"a row far out: other rings", {{3, "云纹貂", {Centre.latitude + 0.2, Centre.longitude}}}, false},
      {"a watched row", {{3, "霜角獾", {Centre.latitude - 0.001, Centre.longitude}, true}}, false},
      {"the selected row", {{3, "云纹貂", {Centre.latitude - 0.001, Centre.longitude}, false, true}}, false},
      {"a row under a name", {{3, "云纹貂", underName}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RadarRow> all = first;
    all.insert(all.end(), c.added.begin(), c.added.end());
    RadarPicture picture = before;
    std::vector<RadarPicture::Dot> added;
    const bool kept = addRadarDots(picture, all, first.size(), Centre, dpi, added);
    const RadarPicture whole = layOutRadar(all, Centre, 380, 360, dpi, measureAt(dpi), farMetres);
    EXPECT_EQ(kept, c.kept);
    if (kept) {
      expectSamePicture(picture, whole);
    } else {
      expectSamePicture(picture, before);  // left as it was
    }
  }
  // An empty picture is laid out anew: its line goes.
  RadarPicture empty = layOutRadar({}, Centre, 380, 360, dpi, measureAt(dpi), farMetres);
  std::vector<RadarPicture::Dot> added;
  EXPECT_FALSE(addRadarDots(empty, first, 0, Centre, dpi, added));
}

// Once as many names are there as are tried, watched rows added take their dots, on top, and no name.
TEST(RadarPicture, WatchedRowsAddedPastTheNamesTriedGiveThePictureLaidOutWhole) {
  const int dpi = 96;
  // A grid of rows, three in four watched; the rows added lie on the first ones' dots, which no name covers.
  const int gridRows = static_cast<int>(MostNamesTried) + 100;
  std::vector<RadarRow> rows;
  for (int k = 0; k < gridRows + 30; ++k) {
    const int cell = k < gridRows ? k : k - gridRows;
    const bool watched = k % 4 != 0;
    rows.push_back({k,
                    watched ? "霜角獾" : "云纹貂",
                    {Centre.latitude + (cell % 20 - 10) * 0.001, Centre.longitude + (cell / 20 - 10) * 0.0013},
                    watched});
  }
  const auto first = static_cast<std::size_t>(gridRows);
  RadarPicture picture = layOutRadar({rows.begin(), rows.begin() + gridRows}, Centre, 380, 360, dpi, measureAt(dpi));
  std::vector<RadarPicture::Dot> added;
  ASSERT_TRUE(addRadarDots(picture, rows, first, Centre, dpi, added));
  EXPECT_EQ(added.size(), rows.size() - first);
  expectSamePicture(picture, layOutRadar(rows, Centre, 380, 360, dpi, measureAt(dpi)));
}
