// The clocks over the C library's CLOCK_REALTIME and CLOCK_MONOTONIC.
#include <time.h>

#include "time/systemClock.h"

namespace {
std::int64_t (*CalendarClockForTests)() = nullptr;

std::int64_t millisecondsOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
}  // namespace

std::int64_t unixMillisecondsNow() {
  return CalendarClockForTests ? CalendarClockForTests() : millisecondsOf(CLOCK_REALTIME);
}

void setCalendarClockForTests(std::int64_t (*now)()) { CalendarClockForTests = now; }

std::int64_t tickMillisecondsNow() { return millisecondsOf(CLOCK_MONOTONIC); }
