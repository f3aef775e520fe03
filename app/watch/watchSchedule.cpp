// The watch schedule: one wait chosen at the end of each scan, from the interval, the failures since
// the last good scan and the reply's Retry-After.
#include "app/watch/watchSchedule.h"

#include <algorithm>

WatchSchedule::WatchSchedule(int minutes, std::int64_t now, std::int64_t minuteMilliseconds)
    : minutes_(std::max(minutes, 1)),
      minute_(std::max<std::int64_t>(minuteMilliseconds, 1)),
      lastEnd_(now),
      nextScanAt_(now) {}

void WatchSchedule::changeInterval(int minutes) {
  minutes_ = std::max(minutes, 1);
  // Before the first scan's end there is no count to go on with: the first scan stays due at once.
  if (wait_ > 0) {
    wait_ = chosenWait();
    nextScanAt_ = lastEnd_ + wait_;
  }
}

std::optional<std::int64_t> WatchSchedule::nextScanAt() const {
  if (scanning_) return std::nullopt;
  return nextScanAt_;
}

void WatchSchedule::scanStarted() { scanning_ = true; }

void WatchSchedule::scanEnded(std::int64_t now, const WatchScanEnd& end) {
  scanning_ = false;
  ++scansEnded_;
  failures_ = end.succeeded ? 0 : failures_ + 1;
  retryAfter_.reset();
  if (end.retryAfter) retryAfter_ = std::clamp<std::int64_t>(*end.retryAfter, 0, LongestRetryAfterMilliseconds);
  lastEnd_ = now;
  wait_ = chosenWait();
  nextScanAt_ = now + wait_;
}

std::int64_t WatchSchedule::chosenWait() const {
  // The interval doubled once per failure, up to the longest back-off; an interval already longer than
  // that is not shortened by a failure.
  const std::int64_t longest = std::max<std::int64_t>(LongestWatchBackOff * minute_, interval());
  std::int64_t wait = interval();
  for (int failure = 0; failure < failures_ && wait < longest; ++failure) wait = std::min(wait * 2, longest);
  if (retryAfter_) wait = std::max(wait, *retryAfter_);
  return wait;
}
