// formatExpiryTime: the "expiration_time" value of a record to the disappear-time cell text.
//
// Two forms: a value of exactly 10 bytes is whole seconds shown at +08:00 through the national-language
// date and time pictures (time/secondsForm.h); any other value is read as a script engine's Date reads a
// string of milliseconds, written as that engine writes a Date in the local time zone, and rearranged
// into year-month-day order (time/scriptDate.h).
#pragma once

#include <string>
#include <string_view>

// The two forms of a disappear time: which one a value takes decides the zone its text is shown in.
enum class ExpiryForm : int {
  Script = 0,   // milliseconds, shown in the local time zone
  Seconds = 1,  // seconds, shown at +08:00
};

// The form that `expiration` is shown in: Seconds for a value of exactly 10 bytes, else Script.
ExpiryForm expiryFormOf(std::string_view expiration);

// A value of exactly 10 bytes is seconds since 1970 shown at +08:00 ("2016-7-23 22:20:23"); any other
// value is milliseconds shown in the local time zone. Empty text when no time can be made.
std::string formatExpiryTime(std::string_view expiration);
