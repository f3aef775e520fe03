// The sort values' cases shared by the key tests and the window tests: the comparison as it was made
// before there were sort values (each key read again for every comparison), the oracle that the sort
// values must agree with, and cells that put it to the test.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listview/sortKeys.h"
#include "text/text.h"
#include "time/dateTimeReader.h"

// The comparison as it was made before sort values: both keys read again on every comparison.
inline int orderReadingTheKeys(int kind, bool ascending, std::string_view key1, std::string_view key2) {
  if (!ascending) std::swap(key1, key2);
  if (kind == 2) return compareDateTimes(readDateTime(key1), readDateTime(key2));
  const std::int32_t first = textToInteger(key1);
  const std::int32_t second = textToInteger(key2);
  return first < second ? -1 : first > second ? 1 : 0;
}

// Cells for every pair test: ties, unreadable and impossible dates, dates before 1899 and beyond the
// bounds, numbers that wrap, fractions cut off, full-width digits, and generated date-times.
inline std::vector<std::string> valueCells() {
  std::vector<std::string> cells = {"",
                                    "abc",
                                    "2016-7-23 22:20:23",
                                    "2016-7-23 22:20:23",
                                    "2016-7-23 22:20:24",
                                    "2016-2-30 10:00:00",
                                    "2016-2-29 10:00:00",
                                    "2015-2-29 10:00:00",
                                    "100-1-1",
                                    "99-12-31",
                                    "9999-12-31 23:59:59",
                                    "1899-12-29 23:00:00",
                                    "1899-12-29 01:00:00",
                                    "1899-12-30",
                                    "1899-12-30 12:00",
                                    "1000-1-1",
                                    "２０１６-７-２３ ２２:２０:２３",
                                    "2016年7月23日",
                                    "2016-7-23 24:00:00",
                                    "2016-7-23 22:20:23秒x",
                                    "2016-7-23 22:20:23x",
                                    "25",
                                    "3",
                                    "150",
                                    "-7",
                                    "1.23456",
                                    "1.23459",
                                    "-0.00001",
                                    "1e300",
                                    "-1e300",
                                    "2147483647",
                                    "2147483648",
                                    "-2147483648",
                                    "4294967296",
                                    "37.807976",
                                    "-122.475876",
                                    " 12",
                                    "３７．８",
                                    "1469283623",
                                    "0",
                                    "-0"};
  std::mt19937 random(20160723);
  for (int k = 0; k < 200; ++k) {
    const int year = 1890 + static_cast<int>(random() % 150);
    const int month = static_cast<int>(random() % 14);
    const int day = static_cast<int>(random() % 32);
    const int hour = static_cast<int>(random() % 25);
    const int minute = static_cast<int>(random() % 61);
    cells.push_back(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
                    std::to_string(hour) + ":" + std::to_string(minute) + ":0" + std::to_string(random() % 10));
    cells.push_back(std::to_string(static_cast<int>(random() % 2000) - 1000) + "." + std::to_string(random() % 100000));
  }
  return cells;
}
