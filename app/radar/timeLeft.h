// How long a creature stays: its disappear-time text read back as a date and time (with the reader of the
// column sort, time/dateTimeReader.h) against the clock of the zone that text was written in, and the
// text that says it: "还剩 12分30秒", "已消失", or nothing when the cell holds no time.
//
// A text of the seconds form on a 12-hour clock carries no AM/PM marker, so it names two moments twelve
// hours apart; a disappear time lies minutes ahead, so the one nearer to now is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/results/disappearMoment.h"
#include "app/results/expiryTime.h"

// The seconds from `nowSeconds` (since 1970 UTC) until the moment `disappearText` names in the zone
// `offsetMinutes` east of UTC; negative or 0 when it has passed. Nothing when the text is empty or names
// no date and time. With `twelveHourClock` the hour is read as either half of the day, whichever gives
// the moment nearer to now.
std::optional<std::int64_t> secondsLeft(std::string_view disappearText, int offsetMinutes, bool twelveHourClock,
                                        std::int64_t nowSeconds);

// The same for a text already read: `oleDate` is what the date-time reader made of it (EarliestDateTime
// gives nothing).
std::optional<std::int64_t> secondsLeftOfReading(double oleDate, int offsetMinutes, bool twelveHourClock,
                                                 std::int64_t nowSeconds);

// The seconds left of a disappear-time cell made in `form`: the seconds form at +08:00 on the user's
// clock, the script form in the local time zone (always 24-hour).
std::optional<std::int64_t> secondsLeftOfCell(std::string_view disappearText, ExpiryForm form, std::int64_t nowSeconds);

// The same for a cell already read as a moment.
std::optional<std::int64_t> secondsLeftOfMoment(const DisappearMoment& moment, std::int64_t nowSeconds);

// What the seconds left ask of the system at one moment, asked once for many rows: whether the user's
// clock has 12 hours and the local zone's offset then.
struct TimeLeftClock {
  std::int64_t nowSeconds = 0;
  bool twelveHourClock = false;
  int localOffsetMinutes = 0;
};
TimeLeftClock timeLeftClockAt(std::int64_t nowSeconds);

// What secondsLeftOfMoment gives at the clock's moment.
std::optional<std::int64_t> secondsLeftOfMoment(const DisappearMoment& moment, const TimeLeftClock& clock);

// "还剩 45秒", "还剩 12分30秒", "还剩 2小时5分", "还剩 3天4小时"; "已消失" at 0 seconds or less; empty text
// for nothing.
std::string timeLeftText(std::optional<std::int64_t> secondsLeft);

// The same without "还剩 ", under a title that says it: "45秒", "12分30秒", "已消失", empty text.
std::string timeLeftValueText(std::optional<std::int64_t> secondsLeft);
