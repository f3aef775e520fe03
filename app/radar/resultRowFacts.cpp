// A result row's time left and its info tip.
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

std::string resultRowInfoTip(int row, GeoPoint centre) {
  const ResultRowReading reading = resultRowReadingAt(row);
  return rowInfoTipText(timeLeftText(rowSecondsLeft(reading, clockSeconds())), distanceMetres(centre, reading.position),
                        bearingDegrees(centre, reading.position));
}
