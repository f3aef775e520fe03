// The two clocks and the deadline on the tick clock, against the C library's own clock and a sleep.
#include "time/systemClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "time/deadline.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

void sleepMilliseconds(unsigned milliseconds) {
#ifdef _WIN32
  Sleep(milliseconds);
#else
  usleep(milliseconds * 1000);
#endif
}

TEST(SystemClock, TheCalendarClockAgreesWithTheCLibrary) {
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t now = unixMillisecondsNow();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(now, before * 1000);
  EXPECT_LT(now, (after + 1) * 1000);
}

std::int64_t fixedMoment() { return 1797847200000; }

// A test's calendar clock replaces the machine's until it is taken away; the tick clock runs on.
TEST(SystemClock, ATestsCalendarClockStandsInForTheMachines) {
  setCalendarClockForTests(fixedMoment);
  const std::int64_t tick = tickMillisecondsNow();
  EXPECT_EQ(unixMillisecondsNow(), 1797847200000);
  sleepMilliseconds(100);
  EXPECT_EQ(unixMillisecondsNow(), 1797847200000);
  EXPECT_GT(tickMillisecondsNow(), tick);
  setCalendarClockForTests(nullptr);
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(unixMillisecondsNow(), before * 1000);
}

// In milliseconds: a clock of seconds would not move over the sleep, one of microseconds would move
// past the upper bound. (Wine updates the tick count in steps that lag on a busy machine, so the sleep
// is long and the lower bound loose.)
TEST(SystemClock, TheTickClockRunsForward) {
  const std::int64_t first = tickMillisecondsNow();
  sleepMilliseconds(250);
  const std::int64_t second = tickMillisecondsNow();
  EXPECT_GE(second - first, 100);
  EXPECT_LT(second - first, 10000);
}

TEST(Deadline, TellsWhatIsLeftAndWhenItHasPassed) {
  const Deadline now(0);
  EXPECT_EQ(now.left(), 0);
  EXPECT_TRUE(now.passed());
  const Deadline behind(-5000);
  EXPECT_EQ(behind.left(), 0);
  EXPECT_TRUE(behind.passed());

  const Deadline minute(60000);
  EXPECT_LE(minute.left(), 60000);
  EXPECT_GT(minute.left(), 50000);
  EXPECT_FALSE(minute.passed());

  const Deadline soon(20);
  sleepMilliseconds(200);
  EXPECT_EQ(soon.left(), 0);
  EXPECT_TRUE(soon.passed());
}

}  // namespace
