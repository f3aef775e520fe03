// What the radar, the list's tips and its optional columns say of a result row as read
// (app/results/resultRows.h): how long it stays and where it is from the scan's centre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/results/geoPoint.h"
#include "app/results/resultRows.h"

// Now, in whole seconds since 1970 UTC: the calendar clock, or the clock a test fixed.
std::int64_t clockSeconds();

// Tests only: clockSeconds gives `seconds` from now on; nothing gives the real clock back.
void fixClockForTests(std::optional<std::int64_t> seconds);

// The seconds left of a row's disappear time at `nowSeconds`, or nothing when it holds no time.
std::optional<std::int64_t> rowSecondsLeft(const ResultRowReading& row, std::int64_t nowSeconds);

// A row's facts at one moment, around one centre.
struct RowFacts {
  std::optional<std::int64_t> secondsLeft;  // nothing when the row holds no time
  double metres = 0;                        // from the centre
  double bearingDegrees = 0;                // from the centre, clockwise from north
};
RowFacts rowFactsOf(const ResultRowReading& row, GeoPoint centre, std::int64_t nowSeconds);

// The facts of result row `row` now, around `centre`.
RowFacts resultRowFacts(int row, GeoPoint centre);

// The info tip of result row `row` now, around `centre`: "还剩 12分30秒 · 距中心 850 米 东北".
std::string resultRowInfoTip(int row, GeoPoint centre);
