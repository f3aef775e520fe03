// The machine's two clocks, each read here and nowhere else: the calendar clock, which the user may
// set, for what a time of day or a disappear time is compared with; and the tick clock, which only
// runs forward, for waits, intervals and bounds. Windows reads GetSystemTimeAsFileTime and
// GetTickCount64; the native build reads the C library's real-time and monotonic clocks.
#pragma once

#include <cstdint>

// Milliseconds since 1970-01-01 00:00:00 UTC.
std::int64_t unixMillisecondsNow();

// Tests only: the calendar clock reads `now` from here on instead of the machine's (null: the machine's
// again), so that texts of the time of day can be compared whole. The tick clock is not changed.
void setCalendarClockForTests(std::int64_t (*now)());

// Milliseconds on the tick clock (since the system started, on Windows). Only differences mean
// anything.
std::int64_t tickMillisecondsNow();
