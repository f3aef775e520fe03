// A result row's facts, read from its cells and its item value, and its info tip.
#include "app/radar/resultRowFacts.h"

#include "app/radar/radarTexts.h"
#include "app/radar/timeLeft.h"
#include "app/results/resultColumns.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "text/text.h"
#include "time/systemClock.h"

namespace {

constexpr int NameColumn = columnOf(&ResultRow::name);
constexpr int LatitudeColumn = columnOf(&ResultRow::latitude);
constexpr int LongitudeColumn = columnOf(&ResultRow::longitude);
constexpr int DisappearTimeColumn = columnOf(&ResultRow::disappearTime);

}  // namespace

ResultRowFacts resultRowFacts(int row) {
  ResultRowFacts facts;
  facts.name = cellText(ResultList, row, NameColumn);
  facts.position = {textToNumber(cellText(ResultList, row, LatitudeColumn)),
                    textToNumber(cellText(ResultList, row, LongitudeColumn))};
  facts.disappearTime = cellText(ResultList, row, DisappearTimeColumn);
  facts.form = rowValue(ResultList, row) == static_cast<std::intptr_t>(ExpiryForm::Seconds) ? ExpiryForm::Seconds
                                                                                            : ExpiryForm::Script;
  return facts;
}

GeoPoint scanCentrePoint() { return {ScanCentre.latitude, ScanCentre.longitude}; }

std::int64_t clockSeconds() { return unixMillisecondsNow() / 1000; }

std::optional<std::int64_t> rowSecondsLeft(const ResultRowFacts& facts, std::int64_t nowSeconds) {
  return secondsLeftOfCell(facts.disappearTime, facts.form, nowSeconds);
}

std::string resultRowInfoTip(int row) {
  const ResultRowFacts facts = resultRowFacts(row);
  const GeoPoint centre = scanCentrePoint();
  return rowInfoTipText(timeLeftText(rowSecondsLeft(facts, clockSeconds())), distanceMetres(centre, facts.position),
                        bearingDegrees(centre, facts.position));
}
