// The clocks over GetSystemTimeAsFileTime and GetTickCount64.
#include <windows.h>

#include "time/systemClock.h"

namespace {
// FILETIME counts 100-nanosecond steps from 1601; 1970 lies this many steps later.
constexpr std::int64_t StepsFrom1601To1970 = 116444736000000000;
constexpr std::int64_t StepsPerMillisecond = 10000;
std::int64_t (*CalendarClockForTests)() = nullptr;
}  // namespace

std::int64_t unixMillisecondsNow() {
  if (CalendarClockForTests) return CalendarClockForTests();
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const auto steps =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return (steps - StepsFrom1601To1970) / StepsPerMillisecond;
}

void setCalendarClockForTests(std::int64_t (*now)()) { CalendarClockForTests = now; }

std::int64_t tickMillisecondsNow() { return static_cast<std::int64_t>(GetTickCount64()); }
