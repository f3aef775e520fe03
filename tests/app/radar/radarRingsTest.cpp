// The radar's rings and scale bar: the outer ring from the farthest row, the rings within it, their
// labels, and the scale bar's distance.
#include "app/radar/radarRings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RadarRings, TheOuterRingIsTheSmallestLadderDistanceThatHoldsTheFarthestRow) {
  const struct {
    double farthest;
    double outer;
  } cases[] = {
      {0, 100},       {40, 100},       {100, 100},   {100.5, 250}, {250, 250},   {251, 500},
      {850, 1000},    {1000, 1000},    {1001, 2000}, {1757, 2000}, {4999, 5000}, {5001, 10000},
      {12000, 20000}, {99000, 100000}, {1.9e7, 2e7}, {2.1e7, 5e7}, {6e7, 5e7},
  };
  for (const auto& c : cases) EXPECT_EQ(outerRingMetres(c.farthest), c.outer) << c.farthest;
}

TEST(RadarRings, InnerRingsAreTheNextSmallerDistancesThatStayApart) {
  const struct {
    double farthest;
    int outerPixels;
    int gap;
    int most;
    std::vector<double> rings;
  } cases[] = {
      // 150, 75, 37.5 and 15 pixels: all far enough apart.
      {850, 150, 14, 4, {1000, 500, 250, 100}},
      // 60, 30, 15 and 6 pixels: the 100 m ring would lie 9 pixels inside the 250 m one.
      {850, 60, 14, 4, {1000, 500, 250}},
      {850, 150, 14, 2, {1000, 500}},
      // 5 km: 2 km at 60 pixels, 1 km at 30, 500 m at 15, 15 pixels inside the 1 km ring.
      {4200, 150, 14, 4, {5000, 2000, 1000, 500}},
      // With a gap of 20 the 500 m ring ends the rings, although 250 m would lie 22.5 pixels in.
      {4200, 150, 20, 4, {5000, 2000, 1000}},
      // Nothing below the smallest distance.
      {0, 150, 14, 4, {100}},
      {30, 150, 14, 4, {100}},
      {200, 150, 14, 4, {250, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseRings(c.farthest, c.outerPixels, c.gap, c.most), c.rings) << c.farthest << " " << c.outerPixels;
  }
}

TEST(RadarRings, TheScaleBarIsTheLongestLadderDistanceThatFits) {
  const struct {
    double pixelsPerMetre;
    int longest;
    double metres;
    int pixels;
  } cases[] = {
      {0.15, 100, 500, 75},     {0.15, 150, 1000, 150}, {0.075, 95, 1000, 75},
      {0.38, 95, 250, 95},      {1.5, 10, 100, 150},  // nothing fits: the smallest distance all the same
      {0.0003, 95, 200000, 60},
  };
  for (const auto& c : cases) {
    const ScaleBar bar = chooseScaleBar(c.pixelsPerMetre, c.longest);
    EXPECT_EQ(bar.metres, c.metres) << c.pixelsPerMetre;
    EXPECT_EQ(bar.pixels, c.pixels) << c.pixelsPerMetre;
  }
}

}  // namespace
