// The covered squares on the radar's projection: each square by its north-west and south-east corners.
#include "app/radar/coveredSquares.h"

#include <algorithm>

namespace {

GeoPoint corner(const CoveredSquare& square, int north, int east) {
  return {square.centre.latitude + north * square.halfSide, square.centre.longitude + east * square.halfSide};
}

}  // namespace

double coveredExtentMetres(const std::vector<CoveredSquare>& squares, GeoPoint centre) {
  double farthest = 0;
  for (const CoveredSquare& square : squares) {
    for (int north : {-1, 1}) {
      for (int east : {-1, 1}) {
        farthest = std::max(farthest, offsetLength(projectedOffset(centre, corner(square, north, east))));
      }
    }
  }
  return farthest;
}

std::vector<SquareOnRadar> squaresOnRadar(const std::vector<CoveredSquare>& squares, GeoPoint centre,
                                          PixelPoint centrePixel, double pixelsPerMetre) {
  std::vector<SquareOnRadar> shown;
  shown.reserve(squares.size());
  for (const CoveredSquare& square : squares) {
    const PixelPoint northWest = pixelOf(projectedOffset(centre, corner(square, 1, -1)), centrePixel, pixelsPerMetre);
    const PixelPoint southEast = pixelOf(projectedOffset(centre, corner(square, -1, 1)), centrePixel, pixelsPerMetre);
    shown.push_back({std::min(northWest.x, southEast.x), std::min(northWest.y, southEast.y),
                     std::max(northWest.x, southEast.x), std::max(northWest.y, southEast.y), square.state});
  }
  return shown;
}
