// The HTTP date reader: the three forms, the placing of a two-digit year, and texts it must refuse.
#include "time/httpDate.h"

#include <gtest/gtest.h>

namespace {

// 6 November 1994 08:49:37 UTC.
constexpr std::int64_t November6 = 784111777;

struct DateCase {
  const char* text;
  std::int64_t nowYear;
  std::int64_t expected;
};

const DateCase Readable[] = {
    {"Sun, 06 Nov 1994 08:49:37 GMT", 2026, November6},
    {"Sunday, 06-Nov-94 08:49:37 GMT", 2026, November6},
    {"Sun Nov  6 08:49:37 1994", 2026, November6},
    {"Sun Nov 16 08:49:37 1994", 2026, November6 + 10 * 86400},
    // The day name is not checked against the date.
    {"Mon, 06 Nov 1994 08:49:37 GMT", 2026, November6},
    {"Thu, 01 Jan 1970 00:00:00 GMT", 2026, 0},
    {"Wed, 31 Dec 1969 23:59:59 GMT", 2026, -1},
    {"Tue, 29 Feb 2028 12:00:00 GMT", 2026, 1835438400},
    {"Mon, 21 Dec 2026 10:00:00 GMT", 2026, 1797847200},
    // A leap second is the first second of the next minute.
    {"Sat, 31 Dec 2016 23:59:60 GMT", 2026, 1483228800},
    // A two-digit year is the one at most 50 years after the present year.
    {"Friday, 06-Nov-76 08:49:37 GMT", 2026, 3371878177},
    {"Saturday, 06-Nov-77 08:49:37 GMT", 2026, 247654177},
    {"Tuesday, 21-Dec-26 10:00:00 GMT", 2026, 1797847200},
};

TEST(HttpDate, ReadsTheThreeForms) {
  for (const DateCase& c : Readable) {
    const auto seconds = readHttpDate(c.text, c.nowYear);
    ASSERT_TRUE(seconds.has_value()) << c.text;
    EXPECT_EQ(*seconds, c.expected) << c.text;
  }
}

const char* const Unreadable[] = {
    "",
    "120",
    "Sun, 06 Nov 1994 08:49:37",      // no zone
    "Sun, 06 Nov 1994 08:49:37 UTC",  // only GMT is allowed
    "Sun, 06 Nov 1994 08:49:37 GMT ",
    " Sun, 06 Nov 1994 08:49:37 GMT",
    "Sun, 6 Nov 1994 08:49:37 GMT",  // the day has two digits
    "Sun, 06 nov 1994 08:49:37 GMT",
    "Sun, 06 Nov 94 08:49:37 GMT",
    "Sun, 31 Nov 1994 08:49:37 GMT",
    "Sun, 00 Nov 1994 08:49:37 GMT",
    "Tue, 29 Feb 2027 12:00:00 GMT",
    "Sun, 06 Nov 1994 24:00:00 GMT",
    "Sun, 06 Nov 1994 08:60:00 GMT",
    "Sun, 06 Nov 1994 08:49:61 GMT",
    "Sun, 06 Nov 1994 8:49:37 GMT",
    "Sunday, 06-Nov-1994 08:49:37 GMT",
    "Sun Nov 6 08:49:37 1994",  // a one-digit day is led by a space
    "Sun Nov  6 08:49:37 94",
    "Xyz, 06 Nov 1994 08:49:37 GMT",
    "Sun, 06 Nov 1994 08:49:37 GMT\r\n",
};

TEST(HttpDate, RefusesEverythingElse) {
  for (const char* text : Unreadable) EXPECT_FALSE(readHttpDate(text, 2026).has_value()) << '"' << text << '"';
}

}  // namespace
