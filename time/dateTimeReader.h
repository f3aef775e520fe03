// readDateTime: a date and time written as text, read into an OLE Automation date.
//
// The reader takes the year (up to four digits), month, day, hour, minute and second (up to two digits
// each), in that order, after full-width forms have been made narrow. After the year, month, hour and
// minute it skips one separator when present: "-", "/", ".", ":" or the field's unit character 年, 月,
// 时 or 分; after the day one of "-", "/", ".", ":", a space or 日. Missing digits count as 0. After the
// second the text must end, or go on with 秒 (whatever follows it is ignored). The fields must form a
// real moment of the Gregorian calendar in the years 100 to 9999.
#pragma once

#include <string_view>

// The earliest date-time, 1 January 100 00:00:00, which is also the reading of every text that does
// not hold a date-time.
inline constexpr double EarliestDateTime = -657434.0;

// Day 0 of the OLE Automation date, 30 December 1899, lies this many days before 1970-01-01.
inline constexpr double OleDateDaysBefore1970 = 25569;

// The OLE Automation date of `text` (days since 30 December 1899; the time of day is the fraction,
// counted forward from the day's start also before 1899), or EarliestDateTime.
double readDateTime(std::string_view text);
