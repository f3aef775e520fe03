// formatExpiryTime and its pieces: the seconds form on either clock, the script form's number reading,
// clipping, Date text and rearrangement, the daylight rule, and whole values in the local time zone.
//
// The ctest registrations set the environment: TZ (UTC, Asia/Shanghai, America/Los_Angeles) and, under
// Wine, LC_ALL with VANTELO_EXPECT_CLOCK (24 or 12) for the clock the locale must give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/results/expiryTime.h"
#include "time/localTime.h"
#include "time/scriptDate.h"
#include "time/secondsForm.h"
#include "time/zoneRule.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool expectedClockIs24Hour() {
  const std::string clock = environment("VANTELO_EXPECT_CLOCK");
  return clock.empty() ? userClockIs24Hour() : clock == "24";
}

TEST(UserClock, FollowsTheLocale) {
  const std::string clock = environment("VANTELO_EXPECT_CLOCK");
  if (clock.empty()) GTEST_SKIP() << "no clock expected for this environment";
  EXPECT_EQ(userClockIs24Hour(), clock == "24");
}

struct SecondsCase {
  std::string value;
  std::string on24HourClock;
  std::string on12HourClock;
};

TEST(FormatExpiryTime, SecondsFormIsShownAtPlusEightHours) {
  const std::vector<SecondsCase> cases = {
      {"1469283623", "2016-7-23 22:20:23", "2016-7-23 10:20:23"},
      {"0000000000", "1970-1-01 08:00:00", "1970-1-01 08:00:00"},
      {"abcdefghij", "1970-1-01 08:00:00", "1970-1-01 08:00:00"},
      {"-999999999", "1938-4-25 06:13:21", "1938-4-25 06:13:21"},
      {"2147483647", "2038-1-19 11:14:07", "2038-1-19 11:14:07"},
      {"2147483648", "1901-12-14 04:45:52", "1901-12-14 04:45:52"},  // wraps to -2^31
      {"4294967295", "1970-1-01 07:59:59", "1970-1-01 07:59:59"},    // wraps to -1
      {"１２３４５", "1970-1-01 11:25:45", "1970-1-01 11:25:45"},      // five full-width digits, 10 bytes
      {" 146928362", "1974-8-28 21:26:02", "1974-8-28 09:26:02"},
      {"0000059400", "1970-1-02 00:30:00", "1970-1-02 12:30:00"},
      {"1482229000", "2016-12-20 18:16:40", "2016-12-20 06:16:40"},
      {"1469250000", "2016-7-23 13:00:00", "2016-7-23 01:00:00"},
      {"1469246400", "2016-7-23 12:00:00", "2016-7-23 12:00:00"},
  };
  const bool twentyFour = expectedClockIs24Hour();
  for (const auto& c : cases) {
    EXPECT_EQ(formatExpiryTime(c.value), twentyFour ? c.on24HourClock : c.on12HourClock) << c.value;
  }
}

TEST(PictureDateTimeText, WritesBothClocks) {
  struct Case {
    std::int64_t seconds;
    const char* on24;
    const char* on12;
  };
  const std::vector<Case> cases = {
      {0, "1970-1-01 00:00:00", "1970-1-01 12:00:00"},
      {1800, "1970-1-01 00:30:00", "1970-1-01 12:30:00"},
      {11 * 3600 + 59 * 60 + 59, "1970-1-01 11:59:59", "1970-1-01 11:59:59"},
      {12 * 3600, "1970-1-01 12:00:00", "1970-1-01 12:00:00"},
      {13 * 3600 + 5, "1970-1-01 13:00:05", "1970-1-01 01:00:05"},
      {23 * 3600 + 59 * 60 + 59, "1970-1-01 23:59:59", "1970-1-01 11:59:59"},
      {951782400, "2000-2-29 00:00:00", "2000-2-29 12:00:00"},
      {-2208988800, "1900-1-01 00:00:00", "1900-1-01 12:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureDateTimeText(civilTimeFromSeconds(c.seconds), true), c.on24) << c.seconds;
    EXPECT_EQ(pictureDateTimeText(civilTimeFromSeconds(c.seconds), false), c.on12) << c.seconds;
  }
}

#ifndef _WIN32
// The C library's own calendar as the reference over the whole 32-bit range and beyond.
TEST(CivilTimeFromSeconds, AgreesWithTheCLibrary) {
  for (std::int64_t s = -4102444800LL * 3; s < 4102444800LL * 3; s += 7777777 + 13) {
    const time_t t = static_cast<time_t>(s);
    tm utc{};
    ASSERT_NE(gmtime_r(&t, &utc), nullptr);
    const CivilTime c = civilTimeFromSeconds(s);
    ASSERT_EQ(c.year, utc.tm_year + 1900LL) << s;
    ASSERT_EQ(c.month, utc.tm_mon + 1) << s;
    ASSERT_EQ(c.day, utc.tm_mday) << s;
    ASSERT_EQ(c.hour, utc.tm_hour) << s;
    ASSERT_EQ(c.minute, utc.tm_min) << s;
    ASSERT_EQ(c.second, utc.tm_sec) << s;
    ASSERT_EQ(c.dayOfWeek, utc.tm_wday) << s;
  }
}
#endif

TEST(ScriptStringToNumber, ReadsAsTheLanguageDoes) {
  struct Case {
    std::u16string text;
    double value;  // NaN for "not a number"
  };
  const std::vector<Case> cases = {
      {u"", 0},
      {u"   ", 0},
      {u"\t\n\v\f\r \u00a0\ufeff\u2028\u2029\u3000\u2003", 0},
      {u"1469283623000", 1469283623000.0},
      {u" 1469283623", 1469283623.0},
      {u"\u30001469283623000\r\n", 1469283623000.0},
      {u"+12", 12},
      {u"-12", -12},
      {u"00012", 12},
      {u"5.", 5},
      {u".5", 0.5},
      {u".5e4", 5000},
      {u"1.5E3", 1500},
      {u"1e+3", 1000},
      {u"1e-3", 0.001},
      {u"8.64e15", 8.64e15},
      {u"1e400", INFINITY},
      {u"-1e400", -INFINITY},
      {u"1e-400", 0},
      {u"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"0000000000000000000000000000000000000000000000000000000001", 0},
      {u"0x10", 16},
      {u"0X1561a6b5b18", 1469322058520.0},
      {u" 0x10 ", 16},
      {u"Infinity", INFINITY},
      {u"+Infinity", INFINITY},
      {u"-Infinity", -INFINITY},
      {u"infinity", NAN},
      {u"-0x10", NAN},
      {u"+0x10", NAN},
      {u"0x", NAN},
      {u"0x1g", NAN},
      {u".", NAN},
      {u"e5", NAN},
      {u"1e", NAN},
      {u"1e+", NAN},
      {u"abc", NAN},
      {u"12abc", NAN},
      {u"1_000", NAN},
      {u"1 2", NAN},
      {u"\u0085" u"1", NAN},       // NEL is no white space of the language
      {u"\uff11", NAN},            // a full-width digit is no digit
      {u"--1", NAN},
      {u"+", NAN},
  };
  for (const auto& c : cases) {
    const double got = scriptStringToNumber(c.text);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << std::string(c.text.begin(), c.text.end()) << " gave " << got;
    } else {
      EXPECT_EQ(got, c.value) << std::string(c.text.begin(), c.text.end());
    }
  }
}

TEST(ScriptTimeValue, ClipsAndTruncates) {
  struct Case {
    std::string text;
    double value;
  };
  const std::vector<Case> cases = {
      {"1469283623000.9", 1469283623000.0},
      {"-1469283623000.9", -1469283623000.0},  // toward zero
      {"-0", 0},
      {"-0.5", 0},
      {"8640000000000000", 8.64e15},
      {"-8640000000000000", -8.64e15},
      {"8640000000000000.5", 8.64e15},
      {"8640000000000001", NAN},
      {"-8640000000000001", NAN},
      {"Infinity", NAN},
      {"abc", NAN},
      {"　1469283623000", 1469283623000.0},  // GBK ideographic space
      {"\xff\xff", NAN},                       // no GBK character
  };
  for (const auto& c : cases) {
    const double got = scriptTimeValue(c.text);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << c.text;
    } else {
      EXPECT_EQ(got, c.value) << c.text;
      if (c.value == 0) {
        EXPECT_FALSE(std::signbit(got)) << c.text;  // no "-0"
      }
    }
  }
}

TEST(ScriptDateText, WritesAsTheEngineDoes) {
  struct Case {
    double time;
    int offset;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1469283623000.0, 0, "Sat Jul 23 14:20:23 UTC 2016"},
      {1469283623000.0, 480, "Sat Jul 23 22:20:23 UTC+0800 2016"},
      {1469283623000.0, -420, "Sat Jul 23 07:20:23 UTC-0700 2016"},
      {1469283623000.0, 330, "Sat Jul 23 19:50:23 UTC+0530 2016"},
      {1469283623000.0, 345, "Sat Jul 23 20:05:23 UTC+0545 2016"},
      {1469283623000.0, -210, "Sat Jul 23 10:50:23 UTC-0330 2016"},
      {0, 0, "Thu Jan 1 00:00:00 UTC 1970"},
      {0, -480, "Wed Dec 31 16:00:00 UTC-0800 1969"},
      {-1, 0, "Wed Dec 31 23:59:59 UTC 1969"},
      {999, 0, "Thu Jan 1 00:00:00 UTC 1970"},
      {951782400000.0, 0, "Tue Feb 29 00:00:00 UTC 2000"},
      {8.64e15, 0, "Sat Sep 13 00:00:00 UTC 275760"},
      {8.64e15 - 1, 0, "Fri Sep 12 23:59:59 UTC 275760"},
      {-8.64e15, 0, "Tue Apr 20 00:00:00 UTC 271822 B.C."},
      {-62135596800000.0, 0, "Mon Jan 1 00:00:00 UTC 1"},
      {-62135596800001.0, 0, "Sun Dec 31 23:59:59 UTC 1 B.C."},  // the year 0
      {-62198755200000.0, 0, "Fri Jan 1 00:00:00 UTC 2 B.C."},   // the year -1
      {-62198755200000.0, -480, "Thu Dec 31 16:00:00 UTC-0800 3 B.C."},
      {NAN, 0, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(scriptDateText(c.time, c.offset), c.text) << c.time << " " << c.offset;
}

TEST(RearrangeScriptDate, PutsYearMonthDayFirst) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Sat Jul 23 22:20:23 UTC+0800 2016", "2016-7-23 22:20:23"},
      {"Sat Jul 23 14:20:23 UTC 2016", "2016-7-23 14:20:23"},
      {"Fri Jan 1 00:00:00 UTC 2 B.C.", "2-1-1 00:00:00"},
      {"Mon Dec 1 00:00:00 UTC 2016", "2016-12-1 00:00:00"},
      {"Sa Juil 23 22:20:23 UTC+0800 2016", "2016-Juil-23 22:20:23"},  // not in the month table
      {"Sat jul 23 22:20:23 UTC 2016", "2016-jul-23 22:20:23"},        // letter case counts
      {"Sat  Jul 23 22:20:23 UTC", "UTC--Jul 23"},                      // the empty piece counts
      {"Sat Jul 23 22:20:23 UTC ", ""},                                 // a trailing space adds no piece
      {"NaN", ""},
      {"", ""},
  };
  for (const auto& [text, result] : cases) EXPECT_EQ(rearrangeScriptDate(text), result) << text;
}

double utcMilliseconds(int year, int month, int day, int hour, int minute, int second) {
  return (static_cast<double>(daysFromCivil(year, month, day)) * 86400 + hour * 3600 + minute * 60 + second) * 1000;
}

TEST(ZoneOffsetMinutes, AppliesTheYearlyDaylightRule) {
  // Pacific: daylight from the second Sunday of March, 2:00, to the first Sunday of November, 2:00.
  const ZoneRule pacific{480, 0, -60, {0, 11, 0, 1, 2, 0, 0}, {0, 3, 0, 2, 2, 0, 0}};
  // Sydney: daylight from the first Sunday of October, 2:00, to the first Sunday of April, 3:00.
  const ZoneRule sydney{-600, 0, -60, {0, 4, 0, 1, 3, 0, 0}, {0, 10, 0, 1, 2, 0, 0}};
  const ZoneRule shanghai{-480, 0, 0, {}, {}};
  struct Case {
    const ZoneRule* rule;
    double time;
    int offset;
  };
  const std::vector<Case> cases = {
      {&pacific, utcMilliseconds(2016, 7, 23, 14, 20, 23), -420},
      {&pacific, utcMilliseconds(2016, 12, 20, 10, 0, 0), -480},
      {&pacific, utcMilliseconds(2016, 3, 13, 10, 0, 0) - 1, -480},  // 1:59:59.999 standard time
      {&pacific, utcMilliseconds(2016, 3, 13, 10, 0, 0), -420},
      {&pacific, utcMilliseconds(2016, 11, 6, 9, 0, 0) - 1, -420},   // 1:59:59.999 daylight time
      {&pacific, utcMilliseconds(2016, 11, 6, 9, 0, 0), -480},
      {&pacific, utcMilliseconds(2021, 3, 14, 10, 0, 0), -420},      // the second Sunday, not the 7th
      {&pacific, utcMilliseconds(2021, 3, 7, 10, 0, 0), -480},
      {&pacific, utcMilliseconds(1970, 1, 1, 0, 0, 0), -480},
      {&pacific, utcMilliseconds(100000, 7, 1, 0, 0, 0), -420},      // the rule holds in every year
      {&pacific, utcMilliseconds(-500, 7, 1, 0, 0, 0), -420},
      {&sydney, utcMilliseconds(2016, 1, 15, 0, 0, 0), 660},
      {&sydney, utcMilliseconds(2016, 4, 2, 16, 0, 0) - 1, 660},     // 2:59:59.999 daylight time
      {&sydney, utcMilliseconds(2016, 4, 2, 16, 0, 0), 600},
      {&sydney, utcMilliseconds(2016, 7, 1, 0, 0, 0), 600},
      {&sydney, utcMilliseconds(2016, 10, 1, 16, 0, 0) - 1, 600},
      {&sydney, utcMilliseconds(2016, 10, 1, 16, 0, 0), 660},
      {&sydney, utcMilliseconds(2016, 12, 31, 20, 0, 0), 660},       // already 2017 locally
      {&shanghai, utcMilliseconds(2016, 7, 23, 14, 20, 23), 480},
  };
  for (const auto& c : cases) EXPECT_EQ(zoneOffsetMinutes(*c.rule, c.time), c.offset) << c.time;
}

// Whole values in the zone of TZ, as the registrations set it.
TEST(FormatExpiryTime, ScriptFormShowsTheLocalZone) {
  struct Case {
    std::string value;
    const char* utc;
    const char* shanghai;
    const char* losAngeles;
  };
  const std::vector<Case> cases = {
      {"1469283623000", "2016-7-23 14:20:23", "2016-7-23 22:20:23", "2016-7-23 07:20:23"},
      {" 1469283623", "1970-1-18 00:08:03", "1970-1-18 08:08:03", "1970-1-17 16:08:03"},
      {"", "1970-1-1 00:00:00", "1970-1-1 08:00:00", "1969-12-31 16:00:00"},
      {"0x1561A6B5B18", "2016-7-24 01:00:58", "2016-7-24 09:00:58", "2016-7-23 18:00:58"},
      {"-1000", "1969-12-31 23:59:59", "1970-1-1 07:59:59", "1969-12-31 15:59:59"},
      {"1e12", "2001-9-9 01:46:40", "2001-9-9 09:46:40", "2001-9-8 18:46:40"},
      {"1482229000000", "2016-12-20 10:16:40", "2016-12-20 18:16:40", "2016-12-20 02:16:40"},
      {"1482229000000 ", "2016-12-20 10:16:40", "2016-12-20 18:16:40", "2016-12-20 02:16:40"},
      {"abc", "", "", ""},
      {"Infinity", "", "", ""},
      {"8640000000000001", "", "", ""},
      {"123456789", "1970-1-2 10:17:36", "1970-1-2 18:17:36", "1970-1-2 02:17:36"},
  };
  const std::string zone = environment("TZ");
  if (zone != "UTC" && zone != "Asia/Shanghai" && zone != "America/Los_Angeles") {
    GTEST_SKIP() << "TZ is not one of the zones of this table";
  }
  for (const auto& c : cases) {
    const char* expected = zone == "UTC" ? c.utc : zone == "Asia/Shanghai" ? c.shanghai : c.losAngeles;
    EXPECT_EQ(formatExpiryTime(c.value), expected) << "[" << c.value << "] in " << zone;
  }
}

}  // namespace
