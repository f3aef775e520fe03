// The optional columns' texts and sort values.
#include "app/view/optionalColumns.h"

#include <limits>

#include "app/radar/radarTexts.h"
#include "app/radar/timeLeft.h"

std::string timeLeftCellText(const RowFacts& facts) { return timeLeftValueText(facts.secondsLeft); }

double timeLeftSortValue(const RowFacts& facts) {
  return facts.secondsLeft ? static_cast<double>(*facts.secondsLeft) : std::numeric_limits<double>::lowest();
}

std::string distanceCellText(const RowFacts& facts) {
  return distanceAndDirectionText(facts.metres, facts.bearingDegrees);
}

double distanceSortValue(const RowFacts& facts) { return facts.metres; }

bool timePassed(const RowFacts& facts) { return facts.secondsLeft && *facts.secondsLeft <= 0; }
