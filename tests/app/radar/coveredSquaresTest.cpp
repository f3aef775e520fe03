// The covered squares on the radar: the extent that the scale must hold, the squares' pixels, and the
// picture's outer ring reaching the whole area though its rows lie near the centre.
#include "app/radar/coveredSquares.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/radar/radarPicture.h"

namespace {

// A 3×3 area of 0.02° squares around `centre`, as an area scan covers it.
std::vector<CoveredSquare> area3x3(GeoPoint centre) {
  std::vector<CoveredSquare> squares;
  for (int north = -1; north <= 1; ++north) {
    for (int east = -1; east <= 1; ++east) {
      squares.push_back(
          {{centre.latitude + north * 0.02, centre.longitude + east * 0.02}, 0.01, CoveredSquare::State::Answered});
    }
  }
  return squares;
}

TEST(CoveredSquares, ExtentIsTheFarthestCorner) {
  const GeoPoint centre{0, 0};
  // At the equator a degree is the same length both ways: the corner 0.03° north and east.
  const double expected = std::hypot(0.03, 0.03) * EarthRadiusMetres * 3.14159265358979323846 / 180;
  EXPECT_NEAR(coveredExtentMetres(area3x3(centre), centre), expected, 1.0);
  EXPECT_EQ(coveredExtentMetres({}, centre), 0);
  // Across the 180th meridian the squares lie next to the centre, not round the world.
  const GeoPoint east{0, 179.99};
  std::vector<CoveredSquare> across = area3x3(east);
  for (CoveredSquare& square : across) {
    if (square.centre.longitude > 180) square.centre.longitude -= 360;
  }
  EXPECT_NEAR(coveredExtentMetres(across, east), expected, 1.0);
}

TEST(CoveredSquares, PixelsTileWithoutGapsAroundTheCentre) {
  const GeoPoint centre{37.8, -122.47};
  const std::vector<SquareOnRadar> shown = squaresOnRadar(area3x3(centre), centre, {200, 150}, 0.05);
  ASSERT_EQ(shown.size(), 9u);
  const SquareOnRadar& middle = shown[4];
  EXPECT_LT(middle.left, 200);
  EXPECT_GT(middle.right, 200);
  EXPECT_LT(middle.top, 150);
  EXPECT_GT(middle.bottom, 150);
  // North up: the squares of the southern row lie below; the east neighbour starts where the middle ends.
  EXPECT_GT(shown[0].top, middle.top);
  EXPECT_EQ(shown[5].left, middle.right);
  EXPECT_EQ(shown[7].bottom, middle.top);
  EXPECT_EQ(shown[4].state, CoveredSquare::State::Answered);
}

TEST(CoveredSquares, TheScaleHoldsTheWholeArea) {
  const GeoPoint centre{37.8, -122.47};
  const std::vector<RadarRow> rows = {{0, "a", {37.8001, -122.4701}, false, false, false}};
  const MeasureText measure = [](std::string_view text) { return TextSize{static_cast<int>(text.size()) * 6, 12}; };
  const double extent = coveredExtentMetres(area3x3(centre), centre);
  const RadarPicture near = layOutRadar(rows, centre, 400, 400, 96, measure);
  const RadarPicture whole = layOutRadar(rows, centre, 400, 400, 96, measure, extent);
  EXPECT_LT(near.rings.front().metres, extent);
  EXPECT_GE(whole.rings.front().metres, extent);
  // Every corner then lies inside the client area.
  for (const SquareOnRadar& square : squaresOnRadar(area3x3(centre), centre, whole.centre, whole.pixelsPerMetre)) {
    EXPECT_GE(square.left, 0);
    EXPECT_GE(square.top, 0);
    EXPECT_LE(square.right, 400);
    EXPECT_LE(square.bottom, 400);
  }
}

}  // namespace
