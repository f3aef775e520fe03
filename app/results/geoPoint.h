// GeoPoint: a place on the Earth, as a scan's centre and a creature's coordinates give it.
#pragma once

// A place in decimal degrees.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};
