// The set of announced creatures, kept in three orders: by creature, to look one up; by the moment it is
// to be forgotten, to forget the passed ones from the front; and by the reply that last held it, to
// make room from the front.
#include "app/watch/seenCreatures.h"

#include <algorithm>
#include <cmath>

#include "app/results/twelveHourReading.h"
#include "time/civilTime.h"
#include "time/dateTimeReader.h"
#include "time/secondsForm.h"

namespace {

constexpr std::int64_t MillisecondsPerMinuteValue = 60 * 1000;
constexpr std::int64_t HalfDayMilliseconds = 12 * 60 * MillisecondsPerMinuteValue;
constexpr std::int64_t MillisecondsPerDayValue = 2 * HalfDayMilliseconds;

}  // namespace

std::optional<std::int64_t> forgetMomentOf(std::string_view text, std::int64_t nowUnixMs, const DisappearClock& clock) {
  return forgetMomentOf(DisappearMoment{readDateTime(text)}, nowUnixMs, clock);
}

std::optional<std::int64_t> forgetMomentOf(const DisappearMoment& disappears, std::int64_t nowUnixMs,
                                           const DisappearClock& clock) {
  const double reading = disappears.reading;
  if (reading == EarliestDateTime) return nowUnixMs + SeenWithoutTimeMilliseconds;
  // The text read as a UTC time, to the millisecond (the reader's fractions of a day are exact enough).
  const double asUtc = (reading - OleDateDaysBefore1970) * MillisecondsPerDay;
  // The westernmost of the two zones is the latest moment.
  const int offset = std::min(clock.localOffsetMinutes, SecondsFormOffsetMinutes);
  std::int64_t moment = static_cast<std::int64_t>(asUtc) - offset * MillisecondsPerMinuteValue;
  if (!clock.twentyFourHour) moment += HalfDayMilliseconds;
  if (moment <= nowUnixMs) return std::nullopt;
  return moment;
}

bool disappearHasPassed(const DisappearMoment& disappears, std::int64_t nowUnixMs, const DisappearClock& clock) {
  if (!disappears.named()) return false;
  const bool secondsForm = disappears.form == ExpiryForm::Seconds;
  const int offset = secondsForm ? SecondsFormOffsetMinutes : clock.localOffsetMinutes;
  const std::int64_t asUtc = std::llround((disappears.reading - OleDateDaysBefore1970) * MillisecondsPerDay);
  const std::int64_t offsetMs = offset * MillisecondsPerMinuteValue;
  // The moment on the clock of the text's zone, then in UTC.
  std::int64_t moment = asUtc;
  if (secondsForm && !clock.twentyFourHour) {
    moment = nearerTwelveHourMoment(asUtc, nowUnixMs + offsetMs, MillisecondsPerDayValue);
  }
  return moment - offsetMs <= nowUnixMs;
}

void SeenCreatures::beginReply(std::int64_t nowUnixMs) {
  forgetPassed(nowUnixMs);
  ++reply_;
}

bool SeenCreatures::remember(const CreatureSighting& creature, std::int64_t forgetAt) {
  if (const auto known = entries_.find(creature); known != entries_.end()) {
    known->second.reply = reply_;
    seenOrder_.splice(seenOrder_.end(), seenOrder_, known->second.seen);
    return false;
  }
  // Those seen longest ago make room, but none that the current reply holds too.
  while (entries_.size() >= SeenCreatureLimit) {
    const auto oldest = entries_.find(*seenOrder_.front());
    if (oldest->second.reply == reply_) break;
    forget(oldest);
  }
  const auto entry = entries_.emplace(creature, Entry{forgetAt, reply_, {}}).first;
  entry->second.seen = seenOrder_.insert(seenOrder_.end(), &entry->first);
  byMoment_.emplace(forgetAt, &entry->first);
  return true;
}

void SeenCreatures::forget(std::map<CreatureSighting, Entry>::iterator entry) {
  byMoment_.erase({entry->second.forgetAt, &entry->first});
  seenOrder_.erase(entry->second.seen);
  entries_.erase(entry);
}

void SeenCreatures::forgetPassed(std::int64_t nowUnixMs) {
  while (!byMoment_.empty() && byMoment_.begin()->first < nowUnixMs) forget(entries_.find(*byMoment_.begin()->second));
}
