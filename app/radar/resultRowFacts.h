// What the radar and the list's info tip know of a result row: its name, its place, its disappear time
// and the form that time was written in, read from the row itself; and the tip that says how long it
// stays and where it is from the scan's centre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/radar/radarGeometry.h"
#include "app/results/expiryTime.h"

struct ResultRowFacts {
  std::string name;
  GeoPoint position;  // the coordinate cells read as numbers, as a scan reads the edit boxes
  std::string disappearTime;
  ExpiryForm form = ExpiryForm::Script;
};

// The facts of result row `row` (0-based).
ResultRowFacts resultRowFacts(int row);

// The centre of the last scan (ScanCentre) as a place.
GeoPoint scanCentrePoint();

// Now, in whole seconds since 1970 UTC.
std::int64_t clockSeconds();

// The seconds left of a row's disappear time at `nowSeconds`, or nothing when it holds no time.
std::optional<std::int64_t> rowSecondsLeft(const ResultRowFacts& facts, std::int64_t nowSeconds);

// The info tip of result row `row` now: "还剩 12分30秒 · 距中心 850 米 东北".
std::string resultRowInfoTip(int row);
