// The set of announced creatures, kept in two orders: by creature, to look one up, and by the moment
// it is to be forgotten, to forget the passed ones (and make room) from the front.
#include "app/watch/seenCreatures.h"

#include <algorithm>

#include "time/civilTime.h"
#include "time/dateTimeReader.h"

namespace {

// Replies in seconds are shown at +08:00.
constexpr int SecondsFormOffsetMinutes = 8 * 60;

constexpr std::int64_t MillisecondsPerMinuteValue = 60 * 1000;
constexpr std::int64_t HalfDayMilliseconds = 12 * 60 * MillisecondsPerMinuteValue;

}  // namespace

std::int64_t forgetMomentOf(std::string_view text, std::int64_t nowUnixMs, const DisappearClock& clock) {
  const std::int64_t withoutTime = nowUnixMs + SeenWithoutTimeMilliseconds;
  const double reading = readDateTime(text);
  if (reading == EarliestDateTime) return withoutTime;
  // The text read as a UTC time, to the millisecond (the reader's fractions of a day are exact enough).
  const double asUtc = (reading - OleDateDaysBefore1970) * MillisecondsPerDay;
  // The westernmost of the two zones is the latest moment.
  const int offset = std::min(clock.localOffsetMinutes, SecondsFormOffsetMinutes);
  std::int64_t moment = static_cast<std::int64_t>(asUtc) - offset * MillisecondsPerMinuteValue;
  if (!clock.twentyFourHour) moment += HalfDayMilliseconds;
  return moment > nowUnixMs ? moment : withoutTime;
}

bool SeenCreatures::remember(const CreatureSighting& creature, std::int64_t forgetAt) {
  if (forgetAt_.contains(creature)) return false;
  if (forgetAt_.size() >= SeenCreatureLimit) {
    const auto nearest = byMoment_.begin();
    forgetAt_.erase(std::get<1>(*nearest));
    byMoment_.erase(nearest);
  }
  forgetAt_.emplace(creature, forgetAt);
  byMoment_.emplace(forgetAt, creature);
  return true;
}

void SeenCreatures::forgetPassed(std::int64_t nowUnixMs) {
  while (!byMoment_.empty() && std::get<0>(*byMoment_.begin()) < nowUnixMs) {
    forgetAt_.erase(std::get<1>(*byMoment_.begin()));
    byMoment_.erase(byMoment_.begin());
  }
}
