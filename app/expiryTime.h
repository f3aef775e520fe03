// formatExpiryTime: the "expiration_time" value of a record to the disappear-time cell text.
//
// Two forms: a value of exactly 10 bytes is whole seconds shown at +08:00 through the national-language
// date and time pictures; any other value is read as a script engine's Date reads a string of
// milliseconds, written as that engine writes a Date in the local time zone, and rearranged into
// year-month-day order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/civilTime.h"

// A value of exactly 10 bytes is seconds since 1970 shown at +08:00 ("2016-7-23 22:20:23"); any other
// value is milliseconds shown in the local time zone. Empty text when no time can be made.
std::string formatExpiryTime(std::string_view expiration);

// --- The pieces, each usable on its own ---

// Seconds form: the text of `seconds` (the value's 32-bit count) after 1970-01-01 08:00:00, made by the
// national-language functions of the user's default locale (see localTime.h).
std::string secondsFormText(std::int32_t seconds);

// The pictures "yyyy-M-dd " and "HH:mm:ss" (or "hh:mm:ss" on a 12-hour clock) applied to `time`,
// exactly as GetDateFormat and GetTimeFormat apply them.
std::string pictureDateTimeText(const CivilTime& time, bool twentyFourHourClock);

// Script form, step one: the value as a Date's setTime reads a string: white space trimmed, empty is 0,
// decimal (with exponent) or hexadecimal "0x..." or "Infinity" with a sign, anything else NaN; then the
// time clipped (NaN beyond 8.64e15 milliseconds, else truncated to an integer).
double scriptTimeValue(std::string_view text);

// The number that a script engine's ToNumber makes of a UTF-16 string.
double scriptStringToNumber(std::u16string_view text);

// Script form, step two: the engine's text for the Date `time` (milliseconds since 1970 UTC) shown at
// `offsetMinutes` east of UTC: "Sat Jul 23 22:20:23 UTC+0800 2016", "... UTC 2016" at offset 0,
// "... 2 B.C." for years before 1, "NaN" for an invalid date.
std::string scriptDateText(double time, int offsetMinutes);

// Script form, step three: the Date text split at single spaces; fewer than six pieces give empty text,
// else piece 6 "-" month number of piece 2 "-" piece 3 " " piece 4.
std::string rearrangeScriptDate(std::string_view dateText);
