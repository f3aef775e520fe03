// The points of an area scan: the centre and the squares around it at the arrows' step, in the order
// they are asked for, from the centre outward in rings.
//
// Ring r holds the points r steps away (in latitude or longitude, whichever is farther); each ring
// starts at its north-west corner and goes round clockwise with north up: the top row from west to
// east, the east column southward, the bottom row from east to west, the west column northward. A
// point past 90° north or south is left out; a longitude past 180° east or west comes round the other
// side. Each point's texts are those an arrow would write into its box (numberToText), so that the
// request for a point is the one the arrows would make for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/results/geoPoint.h"

// The sides an area can have, in points: 3×3 and 5×5.
inline constexpr int AreaSides[] = {3, 5};

struct AreaPoint {
  GeoPoint at;  // the place the texts name
  std::string latitudeText;
  std::string longitudeText;
  int north = 0;  // steps north of the centre (negative: south)
  int east = 0;   // steps east of the centre (negative: west)
  int ring = 0;   // 0 for the centre
};

// The points of a `side` × `side` area (side odd, 1 at least) around `centre`, `step` degrees apart.
std::vector<AreaPoint> areaGrid(GeoPoint centre, int side, double step);

// Why an area cannot be scanned around the centre typed as these texts, or empty text when it can:
// each must be a decimal number (white space around it and full-width forms allowed, as the scan
// reads them); the texts of the one-point scan go out as typed, an area needs numbers to step from.
std::string areaCentreProblem(std::string_view latitudeText, std::string_view longitudeText);

// The centre typed as these texts, read as the scan reads the boxes (textToNumber).
GeoPoint areaCentreOf(std::string_view latitudeText, std::string_view longitudeText);
