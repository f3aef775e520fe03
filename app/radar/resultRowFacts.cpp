// A result row's time left, distance and direction, and its info tip.
#include "app/radar/resultRowFacts.h"

#include "app/radar/radarGeometry.h"
#include "app/radar/radarTexts.h"
#include "app/radar/timeLeft.h"
#include "app/results/resultRowsReader.h"
#include "time/systemClock.h"

std::int64_t clockSeconds() { return unixMillisecondsNow() / 1000; }

std::optional<std::int64_t> rowSecondsLeft(const ResultRowReading& row, std::int64_t nowSeconds) {
  return secondsLeftOfMoment(row.disappears, nowSeconds);
}

RowFacts rowFactsOf(const ResultRowReading& row, GeoPoint centre, std::int64_t nowSeconds) {
  return {rowSecondsLeft(row, nowSeconds), distanceMetres(centre, row.position), bearingDegrees(centre, row.position)};
}

RowFacts resultRowFacts(int row, GeoPoint centre) {
  return rowFactsOf(resultRowPlaceAndTimeAt(row), centre, clockSeconds());
}

std::string resultRowInfoTip(int row, GeoPoint centre) {
  const RowFacts facts = resultRowFacts(row, centre);
  return rowInfoTipText(timeLeftText(facts.secondsLeft), facts.metres, facts.bearingDegrees);
}
