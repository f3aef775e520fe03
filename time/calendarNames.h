// The English day and month abbreviations that a script engine's Date text uses ("Sat Jul 23 ..."),
// kept in one place for the writer of that text and for the reader that turns a month back into its number.
#pragma once

#include <string_view>

inline constexpr std::string_view WeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr std::string_view MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The number 1..12 of the month abbreviation `name` (exact case), or 0 when it names no month.
constexpr int monthNumberOf(std::string_view name) {
  for (int k = 0; k < 12; ++k) {
    if (MonthNames[k] == name) return k + 1;
  }
  return 0;
}
