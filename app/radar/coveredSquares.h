// The squares an area scan covered, as the radar draws them under the dots: each point's square faint
// while it waits, filled once it answered, crossed when it failed. The scale of the picture is made to
// hold them all (coveredExtentMetres), so that the whole area shows, not only the rows found.
#pragma once

#include <vector>

#include "app/radar/radarGeometry.h"
#include "app/results/coveredSquares.h"

// The farthest corner of the squares from `centre` on the radar's projection, in metres; 0 for none.
double coveredExtentMetres(const std::vector<CoveredSquare>& squares, GeoPoint centre);

// A square in the picture's pixels.
struct SquareOnRadar {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  CoveredSquare::State state = CoveredSquare::State::Waiting;
};

// The squares in a picture around `centre` whose centre pixel is `centrePixel` at `pixelsPerMetre`.
std::vector<SquareOnRadar> squaresOnRadar(const std::vector<CoveredSquare>& squares, GeoPoint centre,
                                          PixelPoint centrePixel, double pixelsPerMetre);
