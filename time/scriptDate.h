// The script form of a time: a string read as a script engine's Date reads it (the language's ToNumber
// of a string, then TimeClip), the Date written as that engine's toString writes it, and that text
// rearranged into year-month-day order.
#pragma once

#include <string>
#include <string_view>

// The value as a Date's setTime reads a string: white space trimmed, empty is 0, decimal (with exponent)
// or hexadecimal "0x..." or "Infinity" with a sign, anything else NaN; then the time clipped (NaN beyond
// 8.64e15 milliseconds, else truncated to an integer).
double scriptTimeValue(std::string_view text);

// The number that a script engine's ToNumber makes of a UTF-16 string.
double scriptStringToNumber(std::u16string_view text);

// The engine's text for the Date `time` (milliseconds since 1970 UTC) shown at `offsetMinutes` east of
// UTC: "Sat Jul 23 22:20:23 UTC+0800 2016", "... UTC 2016" at offset 0, "... 2 B.C." for years before 1,
// "NaN" for an invalid date.
std::string scriptDateText(double time, int offsetMinutes);

// The Date text split at single spaces; fewer than six pieces give empty text, else piece 6 "-" month
// number of piece 2 "-" piece 3 " " piece 4 (a piece 2 that is no month abbreviation stays as it is).
std::string rearrangeScriptDate(std::string_view dateText);
