// The ring ladder, the choice of rings and of the scale bar.
#include "app/radar/radarRings.h"

#include <cmath>

namespace {

// Builds the ladder in ascending order, which the searches below rely on to stop at the first step
// that fits or fails. The last decade is 10,000,000 m, so the top step is 50,000,000 m.
std::vector<double> makeLadder() {
  std::vector<double> ladder = {100, 250, 500};
  for (double decade = 1000; decade <= 10000000; decade *= 10) {
    for (double step : {1.0, 2.0, 5.0}) ladder.push_back(step * decade);
  }
  return ladder;
}

}  // namespace

const std::vector<double>& ringLadder() {
  static const std::vector<double> ladder = makeLadder();
  return ladder;
}

double outerRingMetres(double farthestMetres) {
  for (double metres : ringLadder()) {
    if (metres >= farthestMetres) return metres;
  }
  // Also reached for NaN, which fails every comparison above.
  return ringLadder().back();
}

std::vector<double> chooseRings(double farthestMetres, int outerRadiusPixels, int minimumGapPixels, int most) {
  const double outer = outerRingMetres(farthestMetres);
  std::vector<double> rings = {outer};
  const std::vector<double>& ladder = ringLadder();
  double lastPixels = outerRadiusPixels;
  for (auto step = ladder.rbegin(); step != ladder.rend() && static_cast<int>(rings.size()) < most; ++step) {
    if (*step >= outer) continue;
    const double pixels = outerRadiusPixels * *step / outer;
    // Compares unrounded radii: with an outer ring of 1000 m at 80 pixels and a gap of 14, 500 m
    // lies at 40 and 250 m at 20, but 100 m at 8 is only 12 further in and ends the rings.
    if (lastPixels - pixels < minimumGapPixels) break;
    rings.push_back(*step);
    lastPixels = pixels;
  }
  return rings;
}

ScaleBar chooseScaleBar(double pixelsPerMetre, int longestPixels) {
  const std::vector<double>& ladder = ringLadder();
  ScaleBar bar{ladder.front(), static_cast<int>(std::lround(ladder.front() * pixelsPerMetre))};
  for (double metres : ladder) {
    const double pixels = metres * pixelsPerMetre;
    // At 0.12 pixels per metre and 100 allowed, 500 m gives 60 and 1000 m gives 120, so the 500 m
    // bar stays.
    if (pixels > longestPixels) break;
    bar = {metres, static_cast<int>(std::lround(pixels))};
  }
  return bar;
}
