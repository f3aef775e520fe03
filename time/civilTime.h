// Calendar arithmetic of the proleptic Gregorian calendar over day counts from 1970-01-01, valid far
// beyond the years a script Date can reach (about 275,000 years either side).
#pragma once

#include <cstdint>

// The lengths of a day that the calendar, the zone rule and the Date text count in.
inline constexpr std::int64_t SecondsPerDay = 86400;
inline constexpr double MillisecondsPerDay = 86400000.0;
inline constexpr double MillisecondsPerMinute = 60000.0;

// A calendar date and time; dayOfWeek 0 is Sunday.
struct CivilTime {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;
};

// Days from 1970-01-01 to the given date (negative before it).
std::int64_t daysFromCivil(std::int64_t year, int month, int day);

// The date `days` after 1970-01-01, at midnight.
CivilTime civilFromDays(std::int64_t days);

// The calendar time `seconds` after 1970-01-01 00:00:00 (negative counts backwards).
CivilTime civilTimeFromSeconds(std::int64_t seconds);

// Days in `month` of `year`.
int daysInMonth(std::int64_t year, int month);
