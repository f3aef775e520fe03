// The watch schedule on a clock the test sets: the first scan at once, the interval counted from each
// scan's end, the doubling after failures and its bound, Retry-After, scans by hand, and never a scan
// while one runs.
#include "app/watch/watchSchedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;

// One scan: its start and end on the clock, how it ended, and the wait the schedule must choose.
struct ScanStep {
  std::int64_t start;
  std::int64_t end;
  bool succeeded;
  std::optional<std::int64_t> retryAfter;
  std::int64_t expectedWait;
};

struct ScheduleCase {
  const char* name;
  int minutes;
  std::vector<ScanStep> scans;
};

const ScheduleCase Cases[] = {
    {"the interval from each scan's end",
     2,
     {{0, 5 * Second, true, {}, 2 * Minute}, {125 * Second, 126 * Second, true, {}, 2 * Minute}}},
    {"every interval offered", 5, {{0, Second, true, {}, 5 * Minute}}},
    {"doubling after failures, up to 30 minutes, back after a good scan",
     2,
     {{0, 0, false, {}, 4 * Minute},
      {4 * Minute, 4 * Minute, false, {}, 8 * Minute},
      {12 * Minute, 12 * Minute, false, {}, 16 * Minute},
      {28 * Minute, 28 * Minute, false, {}, 30 * Minute},
      {58 * Minute, 58 * Minute, false, {}, 30 * Minute},
      {88 * Minute, 88 * Minute, true, {}, 2 * Minute},
      {90 * Minute, 90 * Minute, false, {}, 4 * Minute}}},
    {"ten minutes doubles to the bound at once",
     10,
     {{0, 0, false, {}, 20 * Minute}, {20 * Minute, 20 * Minute, false, {}, 30 * Minute}}},
    {"Retry-After longer than the interval is kept, and only once",
     1,
     {{0, Second, true, 300 * Second, 300 * Second}, {301 * Second, 302 * Second, true, {}, Minute}}},
    {"Retry-After with a failure: the longer of the two",
     1,
     {{0, 0, false, 30 * Second, 2 * Minute},
      {2 * Minute, 2 * Minute, false, 10 * Minute, 10 * Minute},
      {12 * Minute, 12 * Minute, false, {}, 8 * Minute}}},
    {"Retry-After of no wait leaves the interval", 1, {{0, 0, true, 0, Minute}}},
    {"Retry-After beyond a day waits a day",
     1,
     {{0, 0, false, std::int64_t{10} * 24 * 60 * Minute, LongestRetryAfterMilliseconds}}},
};

TEST(WatchSchedule, ChoosesEachWait) {
  for (const ScheduleCase& c : Cases) {
    SCOPED_TRACE(c.name);
    WatchSchedule schedule(c.minutes, 0);
    for (const ScanStep& scan : c.scans) {
      // Each scan of the table starts when it is due, not before.
      ASSERT_TRUE(schedule.due(scan.start));
      if (scan.start > 0) {
        EXPECT_FALSE(schedule.due(scan.start - 1));
      }
      schedule.scanStarted();
      schedule.scanEnded(scan.end, {scan.succeeded, scan.retryAfter});
      EXPECT_EQ(schedule.wait(), scan.expectedWait);
      EXPECT_EQ(schedule.nextScanAt(), scan.end + scan.expectedWait);
      EXPECT_EQ(schedule.failures() > 0, !scan.succeeded);
    }
    EXPECT_EQ(schedule.scansEnded(), static_cast<int>(c.scans.size()));
  }
}

TEST(WatchSchedule, FirstScanAtOnce) {
  const WatchSchedule schedule(2, 7 * Second);
  EXPECT_TRUE(schedule.due(7 * Second));
  EXPECT_FALSE(schedule.due(7 * Second - 1));
  EXPECT_EQ(schedule.nextScanAt(), 7 * Second);
  EXPECT_EQ(schedule.wait(), 0);
}

TEST(WatchSchedule, NeverWhileAScanRuns) {
  WatchSchedule schedule(1, 0);
  schedule.scanStarted();
  EXPECT_FALSE(schedule.due(0));
  EXPECT_FALSE(schedule.due(100 * Minute));
  EXPECT_FALSE(schedule.nextScanAt().has_value());
  schedule.scanEnded(100 * Minute, {});
  EXPECT_FALSE(schedule.due(101 * Minute - 1));
  EXPECT_TRUE(schedule.due(101 * Minute));
}

TEST(WatchSchedule, AScanByHandRestartsTheCount) {
  WatchSchedule schedule(2, 0);
  schedule.scanStarted();
  schedule.scanEnded(Second, {});
  // By hand, a minute later, while the next automatic scan is not yet due.
  schedule.scanStarted();
  schedule.scanEnded(62 * Second, {});
  EXPECT_FALSE(schedule.due(121 * Second));
  EXPECT_EQ(schedule.nextScanAt(), 182 * Second);
}

TEST(WatchSchedule, AnotherIntervalCountsFromTheLastEnd) {
  WatchSchedule schedule(2, 0);
  schedule.changeInterval(10);
  EXPECT_TRUE(schedule.due(0)) << "before the first scan it stays due at once";
  schedule.scanStarted();
  schedule.scanEnded(Second, {});
  schedule.changeInterval(5);
  EXPECT_EQ(schedule.minutes(), 5);
  EXPECT_EQ(schedule.nextScanAt(), Second + 5 * Minute);
  schedule.changeInterval(1);
  EXPECT_EQ(schedule.nextScanAt(), Second + Minute);
}

TEST(WatchSchedule, TheIntervalIsNeverBelowAMinute) {
  for (int minutes : {0, -5}) {
    WatchSchedule schedule(minutes, 0);
    EXPECT_EQ(schedule.interval(), Minute);
    schedule.changeInterval(minutes);
    EXPECT_EQ(schedule.interval(), Minute);
  }
  for (int minutes : WatchIntervalMinutes) EXPECT_GE(WatchSchedule(minutes, 0).interval(), Minute);
}

TEST(WatchSchedule, AShorterMinuteScalesTheIntervalAndTheBound) {
  // Tests of the real window run on a minute of 200 ms.
  WatchSchedule schedule(1, 0, 200);
  EXPECT_EQ(schedule.interval(), 200);
  for (int failure = 0; failure < 8; ++failure) {
    schedule.scanStarted();
    schedule.scanEnded(0, {false, {}});
  }
  EXPECT_EQ(schedule.wait(), 30 * 200);
}

}  // namespace
