// A result row's time left and its info tip.
#include "app/radar/resultRowFacts.h"

#include <windows.h>

#include "app/radar/radarGeometry.h"
#include "app/radar/radarTexts.h"
#include "app/radar/timeLeft.h"
#include "app/results/resultRowsReader.h"

namespace {

// FILETIME counts 100-nanosecond steps from 1601; 1970 lies this many seconds later.
constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;

}  // namespace

std::int64_t clockSeconds() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::int64_t steps =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return steps / 10000000 - SecondsFrom1601To1970;
}

std::optional<std::int64_t> rowSecondsLeft(const ResultRowReading& row, std::int64_t nowSeconds) {
  return secondsLeftOfMoment(row.disappears, nowSeconds);
}

std::string resultRowInfoTip(int row, GeoPoint centre) {
  const ResultRowReading reading = resultRowReadingAt(row);
  return rowInfoTipText(timeLeftText(rowSecondsLeft(reading, clockSeconds())), distanceMetres(centre, reading.position),
                        bearingDegrees(centre, reading.position));
}
