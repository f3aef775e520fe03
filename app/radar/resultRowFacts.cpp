// A result row's time left, distance and direction, and its info tip.
#include "app/radar/resultRowFacts.h"

#include "app/radar/radarGeometry.h"
#include "app/radar/radarTexts.h"
#include "app/radar/timeLeft.h"
#include "app/results/resultRowsReader.h"
#include "time/systemClock.h"

namespace {

// The moment a test fixed, or nothing for the calendar clock.
std::optional<std::int64_t> FixedClock;

}  // namespace

std::int64_t clockSeconds() { return FixedClock ? *FixedClock : unixMillisecondsNow() / 1000; }

void fixClockForTests(std::optional<std::int64_t> seconds) { FixedClock = seconds; }

std::optional<std::int64_t> rowSecondsLeft(const ResultRowReading& row, std::int64_t nowSeconds) {
  return secondsLeftOfMoment(row.disappears, nowSeconds);
}

RowFacts rowFactsOf(const ResultRowReading& row, GeoPoint centre, std::int64_t nowSeconds) {
  return {rowSecondsLeft(row, nowSeconds), distanceMetres(centre, row.position), bearingDegrees(centre, row.position)};
}

RowFacts resultRowFacts(int row, GeoPoint centre) {
  return rowFactsOf(resultRowReadingAt(row), centre, clockSeconds());
}

std::string resultRowInfoTip(int row, GeoPoint centre) {
  const RowFacts facts = resultRowFacts(row, centre);
  return rowInfoTipText(timeLeftText(facts.secondsLeft), facts.metres, facts.bearingDegrees);
}
