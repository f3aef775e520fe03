// The seconds form of a time: a 32-bit count of seconds after 1970-01-01 08:00:00 through the date and
// time pictures "yyyy-M-dd " and "HH:mm:ss" (or "hh:mm:ss" on a 12-hour clock).
#pragma once

#include <cstdint>
#include <string>

#include "time/civilTime.h"

// The zone the seconds form shows its time in, +08:00, in minutes east of UTC.
inline constexpr int SecondsFormOffsetMinutes = 8 * 60;

// The text of `seconds` after 1970-01-01 08:00:00, made by the national-language functions of the
// user's default locale (see localTime.h). The machine's time zone plays no part.
std::string secondsFormText(std::int32_t seconds);

// The pictures "yyyy-M-dd " and "HH:mm:ss" (or "hh:mm:ss" on a 12-hour clock) applied to `time`,
// exactly as GetDateFormat and GetTimeFormat apply them.
std::string pictureDateTimeText(const CivilTime& time, bool twentyFourHourClock);

// The time half of pictureDateTimeText: "HH:mm:ss" or "hh:mm:ss".
std::string pictureTimeText(const CivilTime& time, bool twentyFourHourClock);
