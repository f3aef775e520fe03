// WatchSchedule: when watch mode scans next, on a clock of milliseconds that the caller reads.
//
// The first scan is due at once. Every later one is due one interval after the end of the scan before
// it, whichever started that scan (a scan by hand restarts the count), and never while a scan runs.
// After a failed scan the wait doubles, from the interval up to LongestWatchBackOff minutes, and a
// good scan brings the interval back; a wait the reply asks for (Retry-After) is kept when it is the
// longer one. The schedule only decides: the caller starts the scans and tells it their ends.
#pragma once

#include <cstdint>
#include <optional>

// The intervals watch mode offers, in minutes.
inline constexpr int WatchIntervalMinutes[] = {1, 2, 5, 10};

// The longest wait after failed scans, in minutes.
inline constexpr int LongestWatchBackOff = 30;

// The longest wait that a reply's Retry-After can ask for: a day. A server that names a later time is
// asked again after a day, so that one odd reply cannot end watch mode without saying so.
inline constexpr std::int64_t LongestRetryAfterMilliseconds = std::int64_t{24} * 60 * 60 * 1000;

inline constexpr std::int64_t MillisecondsPerWatchMinute = 60 * 1000;

// How a scan ended, as far as the schedule cares.
struct WatchScanEnd {
  bool succeeded = true;
  // The wait the reply asked for (its Retry-After), in milliseconds.
  std::optional<std::int64_t> retryAfter;
};

class WatchSchedule {
 public:
  // An interval of `minutes` (1 at least) minutes of `minuteMilliseconds` each; the first scan is due
  // at `now`. Only tests shorten the minute: the program's minute is MillisecondsPerWatchMinute.
  WatchSchedule(int minutes, std::int64_t now, std::int64_t minuteMilliseconds = MillisecondsPerWatchMinute);

  int minutes() const { return minutes_; }
  std::int64_t interval() const { return minutes_ * minute_; }

  // Another interval; the count from the last scan's end goes on.
  void changeInterval(int minutes);

  // A scan should start now: none runs and its time has come.
  bool due(std::int64_t now) const { return !scanning_ && now >= nextScanAt_; }

  // When the next scan is due; nothing while a scan runs.
  std::optional<std::int64_t> nextScanAt() const;

  // The wait chosen at the end of the last scan (0 before the first).
  std::int64_t wait() const { return wait_; }

  // The failed scans since the last good one.
  int failures() const { return failures_; }

  bool scanning() const { return scanning_; }

  // The scans that have ended since the schedule was made.
  int scansEnded() const { return scansEnded_; }

  void scanStarted();
  void scanEnded(std::int64_t now, const WatchScanEnd& end);

 private:
  int minutes_;
  std::int64_t minute_;
  bool scanning_ = false;
  int failures_ = 0;
  int scansEnded_ = 0;
  std::int64_t wait_ = 0;
  std::int64_t lastEnd_;
  std::int64_t nextScanAt_;
  std::optional<std::int64_t> retryAfter_;

  std::int64_t chosenWait() const;
};
