// The geometry of the radar picture: how far and in which direction a row lies from the scan's centre,
// and where it goes on the screen.
//
// Distances and bearings are measured on a sphere of the Earth's mean radius (haversine and the initial
// great-circle bearing). The picture itself is an equirectangular projection around the centre: metres
// north are the latitude difference, metres east the longitude difference scaled by the cosine of the
// centre's latitude, so that a creature 1 km east and one 1 km north lie the same number of pixels from
// the cross. Over the few kilometres a scan covers the two measures agree to well under a pixel.
#pragma once

#include <string_view>

#include "app/results/geoPoint.h"

// The Earth's mean radius, in metres.
inline constexpr double EarthRadiusMetres = 6371000.0;

// The great-circle distance from `from` to `to`, in metres.
double distanceMetres(GeoPoint from, GeoPoint to);

// The initial bearing from `from` to `to`, in degrees clockwise from north, 0 up to (not including) 360;
// 0 when the two places are the same.
double bearingDegrees(GeoPoint from, GeoPoint to);

// One of the eight compass words 北 东北 东 东南 南 西南 西 西北 for a bearing: each covers the 45 degrees
// centred on its direction (北 from 337.5 up to 22.5, 东北 from 22.5 up to 67.5, ...).
std::string_view compassWord(double bearingDegrees);

// A place relative to the centre on the projection, in metres east and north of it.
struct PlaneOffset {
  double east = 0;
  double north = 0;
};

// `point` on the equirectangular projection around `centre`. The longitude difference is taken the short
// way round, so that places on both sides of the 180th meridian lie next to each other.
PlaneOffset projectedOffset(GeoPoint centre, GeoPoint point);

// The same projection for many points around one centre: what depends on the centre alone is worked
// out once. offsetOf gives what projectedOffset gives.
class Projection {
 public:
  explicit Projection(GeoPoint centre);
  PlaneOffset offsetOf(GeoPoint point) const;

 private:
  GeoPoint centre_;
  double metresEastPerDegree_;
};

// The length of an offset on the projection, in metres.
double offsetLength(PlaneOffset offset);

// A pixel of the client area (x to the right, y down).
struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The pixel of `offset` in a picture whose centre pixel is `centre` and whose scale is `pixelsPerMetre`,
// north up: rounded to the nearest pixel, halves away from the centre.
PixelPoint pixelOf(PlaneOffset offset, PixelPoint centre, double pixelsPerMetre);
