// Label placement: the first free place inside the picture wins, later labels shift to their next
// place or are dropped, and no two placed labels ever overlap.
#include "app/radar/labelPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Right and bottom edges are exclusive: a box ending at 200, 100 still lies inside, one ending at
// 201 does not.
const LabelBox Bounds{0, 0, 200, 100};

struct PlacementCase {
  const char* what;
  // In order of priority: an earlier label keeps its place against later ones. Each request lists
  // its own places, the preferred one first.
  std::vector<LabelRequest> labels;
  // Taken before the first label is placed; they get no entry in the result.
  std::vector<LabelBox> obstacles;
  // One entry for each label, in the same order, with nullopt for a dropped one, so indices still
  // match the requests.
  std::vector<std::optional<LabelBox>> expected;
};

TEST(LabelPlacement, EachLabelTakesItsFirstFreePlaceOrIsDropped) {
  // In the third case the later label's first place spans x 30 to 70 and y 15 to 29. It shares x
  // 30 to 50 and y 15 to 24 with the label already placed, so its second place, starting at y 30,
  // is taken.
  const PlacementCase cases[] = {
      {"a lone label takes its first place", {{{{10, 10, 50, 24}, {60, 10, 100, 24}}}}, {}, {LabelBox{10, 10, 50, 24}}},
      {"a place outside the picture is passed over",
       {{{{180, 10, 220, 24}, {140, 10, 180, 24}}}},
       {},
       {LabelBox{140, 10, 180, 24}}},
      {"a place over an earlier label shifts the later one to its next place",
       {{{{10, 10, 50, 24}}}, {{{30, 15, 70, 29}, {30, 30, 70, 44}}}},
       {},
       {LabelBox{10, 10, 50, 24}, LabelBox{30, 30, 70, 44}}},
      {"a label with no free place is dropped; later ones still fit",
       {{{{10, 10, 50, 24}}}, {{{30, 15, 70, 29}, {0, 0, 20, 20}}}, {{{100, 50, 140, 64}}}},
       {},
       {LabelBox{10, 10, 50, 24}, std::nullopt, LabelBox{100, 50, 140, 64}}},
      {"labels that only touch do not overlap",
       {{{{10, 10, 50, 24}}}, {{{50, 10, 90, 24}}}, {{{10, 24, 50, 38}}}},
       {},
       {LabelBox{10, 10, 50, 24}, LabelBox{50, 10, 90, 24}, LabelBox{10, 24, 50, 38}}},
      {"an obstacle blocks like a label",
       {{{{10, 10, 50, 24}, {10, 40, 50, 54}}}},
       {{45, 20, 55, 30}},
       {LabelBox{10, 40, 50, 54}}},
      {"an obstacle blocks every place: dropped", {{{{10, 10, 50, 24}}}}, {{0, 0, 200, 100}}, {std::nullopt}},
      {"a label without places is dropped", {{{}}}, {}, {std::nullopt}},
      {"the earlier label wins even when the later one has no other place",
       {{{{10, 10, 50, 24}, {10, 60, 50, 74}}}, {{{10, 10, 50, 24}}}},
       {},
       {LabelBox{10, 10, 50, 24}, std::nullopt}},
  };
  for (const PlacementCase& c : cases) {
    EXPECT_EQ(placeLabels(c.labels, Bounds, c.obstacles), c.expected) << c.what;
  }
}

TEST(LabelPlacement, PlacesAroundADotGoRightLeftAboveBelowThenToTheCorners) {
  // A dot of radius 5 at 100, 50, a text of 40 by 14 and a gap of 3. The left place therefore ends
  // at 100 - 8 = 92 and starts at 52; the one above ends at 50 - 8 = 42 and starts at 28.
  const std::vector<LabelBox> places = placesAroundDot(100, 50, 5, 40, 14, 3);
  const std::vector<LabelBox> expected = {
      {108, 43, 148, 57},  // right: 5 + 3 pixels off the centre, centred on the dot's row
      {52, 43, 92, 57},    // left
      {80, 28, 120, 42},   // above
      {80, 58, 120, 72},   // below
      {108, 28, 148, 42},  // upper right
      {108, 58, 148, 72},  // lower right
      {52, 28, 92, 42},    // upper left
      {52, 58, 92, 72},    // lower left
  };
  // Comparing whole vectors checks the order too, which matters because placeLabels takes the
  // first free place.
  EXPECT_EQ(places, expected);
  // The dot covers pixels 95 to 105 across, hence the exclusive edge at 106.
  for (const LabelBox& place : places) EXPECT_FALSE(boxesOverlap(place, {95, 45, 106, 56})) << "over the dot";
}

TEST(LabelPlacement, ManyCrowdedLabelsNeverOverlapAndStayInside) {
  // A fixed pseudo-random crowd of dots with names, far more than fit.
  std::uint32_t seed = 12345;
  // Gives 0 to below - 1, so below must be positive. The seed is unsigned and wraps; its low eight
  // bits are shifted away because they repeat after short periods in such a generator.
  const auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  std::vector<LabelRequest> labels;
  for (int k = 0; k < 300; ++k) {
    // Widths run from 20 to 59, and dots near the edges have some places outside the picture.
    labels.push_back({placesAroundDot(next(200), next(100), 5, 20 + next(40), 14, 3)});
  }
  const std::vector<LabelBox> obstacles = {{90, 40, 110, 60}};
  const std::vector<std::optional<LabelBox>> placed = placeLabels(labels, Bounds, obstacles);
  // Stops the test here on a mismatch, since the loops pair results by index.
  ASSERT_EQ(placed.size(), labels.size());
  int shown = 0;
  for (std::size_t a = 0; a < placed.size(); ++a) {
    if (!placed[a]) continue;
    ++shown;
    EXPECT_TRUE(boxInside(*placed[a], Bounds));
    EXPECT_FALSE(boxesOverlap(*placed[a], obstacles[0]));
    // Starting past a visits each pair once.
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      if (placed[b]) {
        EXPECT_FALSE(boxesOverlap(*placed[a], *placed[b])) << a << " and " << b;
      }
    }
  }
  // Without a lower limit, dropping every label would pass, as the loop would check nothing.
  EXPECT_GT(shown, 5);
  // Even the smallest label takes 20 x 14 = 280 pixels, so at most 71 fit into the 20,000 of the
  // picture.
  EXPECT_LT(shown, 300);
}

TEST(LabelPlacement, OverlapAndInsideAtTheEdges) {
  EXPECT_TRUE(boxesOverlap({0, 0, 10, 10}, {9, 9, 20, 20}));
  EXPECT_FALSE(boxesOverlap({0, 0, 10, 10}, {10, 0, 20, 10}));
  EXPECT_FALSE(boxesOverlap({0, 0, 10, 10}, {0, 10, 10, 20}));
  // Zero width covers no pixel, even along the other box's edge.
  EXPECT_FALSE(boxesOverlap({0, 0, 0, 10}, {0, 0, 10, 10})) << "an empty box";
  EXPECT_TRUE(boxInside({0, 0, 200, 100}, Bounds));
  EXPECT_FALSE(boxInside({-1, 0, 10, 10}, Bounds));
  EXPECT_FALSE(boxInside({190, 90, 201, 100}, Bounds));
}

}  // namespace
