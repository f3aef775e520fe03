// The date-time reader: the forms it takes, the separators and unit characters, the ranges of the
// fields, leap years, and the texts that give the earliest date-time.
#include "time/dateTimeReader.h"

#include <gtest/gtest.h>

#include "text/codePage.h"

namespace {

struct ReadCase {
  const char* text;
  double expected;  // an OLE Automation date
};

constexpr double Hours(int h, int m = 0, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }

// 23 July 2016 is day 42574 after 30 December 1899.
constexpr double July23 = 42574;

const ReadCase Readable[] = {
    // The disappear times of the result list.
    {"2016-7-23 22:20:23", July23 + Hours(22, 20, 23)},
    {"2016-07-23 02:05:09", July23 + Hours(2, 5, 9)},
    {"2016-7-23 00:00:00", July23},
    // Other separators, one per field, and the unit characters.
    {"2016/7/23 22:20:23", July23 + Hours(22, 20, 23)},
    {"2016.7.23.22.20.23", July23 + Hours(22, 20, 23)},
    {"2016:7:23:22:20:23", July23 + Hours(22, 20, 23)},
    {"2016-7-23-22-20-23", July23 + Hours(22, 20, 23)},
    {"2016年7月23日22时20分23秒", July23 + Hours(22, 20, 23)},
    {"2016年7月23日22时20分23秒 and more", July23 + Hours(22, 20, 23)},
    {"2016-7-23 22:20:23秒xyz", July23 + Hours(22, 20, 23)},
    // Missing fields count as 0; fields without separators are cut by their digit counts.
    {"2016-7-23", July23},
    {"2016-7-23 ", July23},
    {"2016-7-23 22", July23 + Hours(22)},
    {"2016-7-23 22:20", July23 + Hours(22, 20)},
    {"20160723222023", July23 + Hours(22, 20, 23)},
    {"2016-0723", July23},
    // Full-width digits and separators are read as their narrow forms.
    {"２０１６－７－２３　２２：２０：２３", July23 + Hours(22, 20, 23)},
    // Leap years of the Gregorian calendar.
    {"2016-2-29", 42429},
    {"2000-2-29", 36585},
    {"1900-3-1", 61},
    // The epoch, the days before it (whole days backward, time of day forward), and the bounds.
    {"1899-12-30", 0},
    {"1899-12-30 12:00:00", 0.5},
    {"1899-12-29 06:00:00", -1.25},
    {"1899-12-29", -1},
    {"100-1-1", -657434},
    {"0100-01-01 00:00:01", -657434 - Hours(0, 0, 1)},
    {"9999-12-31 23:59:59", 2958465 + Hours(23, 59, 59)},
};

TEST(ReadDateTime, ReadsTheFormsItKnows) {
  for (const ReadCase& c : Readable) {
    SCOPED_TRACE(gbkToUtf8(c.text));
    EXPECT_DOUBLE_EQ(readDateTime(c.text), c.expected);
  }
}

const char* const Unreadable[] = {
    "",
    "abc",
    "2016",       // month 0
    "2016-7",     // day 0
    "2016-2-30",  // no such day
    "2015-2-29",  // not a leap year
    "1900-2-29",  // not a leap year either
    "2016-4-31",
    "2016-13-1",
    "2016-0-1",
    "99-12-31",  // before the year 100
    "0099-12-31",
    "2016-7-23 24:00:00",
    "2016-7-23 23:60:00",
    "2016-7-23 23:59:60",
    "2016-7-23 22:20:23 ",  // after the second only the end or 秒
    "2016-7-23 22:20:23x",
    "2016-7-23 22:20:234",
    "2016--7-23",  // one separator only
    "2016-7-23  22:20:23",
    " 2016-7-23",  // no leading space is skipped
    "2016年7月23号",
    "2016年7月23日 22时20分23秒",  // 日 is the day's one separator; the space after it is not skipped
    "+2016-7-23",
};

TEST(ReadDateTime, AnythingElseIsTheEarliestDateTime) {
  for (const char* text : Unreadable) {
    SCOPED_TRACE(gbkToUtf8(text));
    EXPECT_EQ(readDateTime(text), EarliestDateTime);
  }
  EXPECT_EQ(EarliestDateTime, -657434.0);
}

}  // namespace
