// The distance rings of the radar and its scale bar: which round distances to draw for the rows of a
// scan. Their labels are written by app/radar/distanceText.h.
//
// The distances come from one ladder, 100 m, 250 m, 500 m, then 1, 2, 5 km and on by tens (10, 20, 50 km,
// ...) up to 50,000 km, beyond the farthest two places on Earth can be apart. The outer ring is the
// smallest distance of the ladder that holds the farthest row, so every dot lies inside it; the rings
// within it are the ladder's next smaller distances, as long as they stay far enough apart to read.
#pragma once

#include <vector>

// The ladder's distances in metres, smallest first.
const std::vector<double>& ringLadder();

// The smallest distance of the ladder that is at least `farthestMetres` (the largest one when none is).
double outerRingMetres(double farthestMetres);

// The rings to draw, outermost first: the outer ring and up to `most` - 1 smaller distances of the ladder
// below it, as long as each lies at least `minimumGapPixels` inside the ring before it (on a picture whose
// outer ring has `outerRadiusPixels`); the first that would lie nearer ends the rings.
std::vector<double> chooseRings(double farthestMetres, int outerRadiusPixels, int minimumGapPixels, int most = 4);

// The scale bar: the largest ladder distance whose bar is at most `longestPixels` long at
// `pixelsPerMetre` (the smallest one when none fits), and its length in pixels.
struct ScaleBar {
  double metres = 0;
  int pixels = 0;
};
ScaleBar chooseScaleBar(double pixelsPerMetre, int longestPixels);
