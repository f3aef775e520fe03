// DisappearMoment: a disappear-time cell read once as a date and time. What asks when a creature goes
// (the radar's time left, watch mode's balloons and the creatures it remembers) is handed this value
// instead of reading the cell's text back each for itself.
#pragma once

#include <string_view>

#include "app/results/expiryTime.h"
#include "time/dateTimeReader.h"

struct DisappearMoment {
  // The date and time the text writes, as the date-time reader reads it: an OLE Automation date on the
  // clock of the zone the text was written in, which the text does not name. EarliestDateTime when the
  // text names no date and time.
  double reading = EarliestDateTime;
  // The form the text was made in, which says that zone (app/results/expiryTime.h).
  ExpiryForm form = ExpiryForm::Script;

  // Whether the text names a date and time at all.
  bool named() const { return reading != EarliestDateTime; }
};

// The moment of a disappear-time cell whose text is `text`, made in `form`: the reader of the column
// sort, which every later use shares.
inline DisappearMoment readDisappearMoment(std::string_view text, ExpiryForm form) {
  return {readDateTime(text), form};
}
