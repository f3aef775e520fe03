// CoveredSquare: a square of ground that a scan asked for, and how the asking went. An area scan
// covers several (app/area/); the reading of the rows carries them to what shows the covered ground
// (the radar), which needs no knowledge of how they were scanned.
#pragma once

#include "app/results/geoPoint.h"

struct CoveredSquare {
  enum class State { Waiting, Answered, Failed };
  GeoPoint centre;
  double halfSide = 0;  // in degrees of latitude and of longitude
  State state = State::Waiting;
};
