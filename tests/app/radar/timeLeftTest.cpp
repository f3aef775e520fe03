// Time left: the disappear-time text read back in the zone it was written in, both forms, the 12-hour
// clock, and the words for seconds, minutes, hours and days.
#include "app/radar/timeLeft.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// 2016-07-23 14:20:23 UTC, which is 22:20:23 at +08:00 and 07:20:23 in Los Angeles (PDT, -07:00).
constexpr std::int64_t Now = 1469283623;

struct LeftCase {
  const char* text;
  int offsetMinutes;
  bool twelveHourClock;
  std::int64_t now;
  std::optional<std::int64_t> left;
};

TEST(TimeLeft, TheTextIsReadInTheZoneItWasWrittenIn) {
  const LeftCase cases[] = {
      // The seconds form, at +08:00.
      {"2016-7-23 22:20:23", 480, false, Now, 0},
      {"2016-7-23 22:20:22", 480, false, Now, -1},
      {"2016-7-23 22:21:08", 480, false, Now, 45},
      {"2016-7-23 22:32:53", 480, false, Now, 750},
      {"2016-7-24 00:25:23", 480, false, Now, 2 * 3600 + 5 * 60},
      {"2016-7-22 22:20:23", 480, false, Now, -86400},
      // The script form in the zone of the machine: Los Angeles, UTC, Sydney (+10:00).
      {"2016-7-23 07:32:53", -420, false, Now, 750},
      {"2016-7-23 14:32:53", 0, false, Now, 750},
      {"2016-7-24 00:32:53", 600, false, Now, 750},
      // The script form writes the day as the engine does, not always with two digits.
      {"2016-7-5 08:00:00", 0, false, 1467705600, 0},
      // The 12-hour clock: 10:32:53 is 22:32:53 here, the nearer of the two.
      {"2016-7-23 10:32:53", 480, true, Now, 750},
      {"2016-7-23 10:20:23", 480, true, Now, 0},
      // Noon is written 12 and is taken as noon near noon (now 12:10 at +08:00), as midnight near it.
      {"2016-7-23 12:20:00", 480, true, 1469247000, 600},
      {"2016-7-23 12:15:00", 480, true, 1469203500, 600},
      // On a 24-hour clock 10:32:53 is the morning's, long past.
      {"2016-7-23 10:32:53", 480, false, Now, -42450},
      // Full-width digits and the unit characters read as the sort reads them.
      {"２０１６年7月23日22时32分53秒", 480, false, Now, 750},
      // No time: nothing to say.
      {"", 480, false, Now, std::nullopt},
      {"", 0, false, Now, std::nullopt},
      {"NaN-ul-y", 0, false, Now, std::nullopt},
      {"2016-13-23 22:32:53", 480, false, Now, std::nullopt},
  };
  for (const LeftCase& c : cases) {
    EXPECT_EQ(secondsLeft(c.text, c.offsetMinutes, c.twelveHourClock, c.now), c.left)
        << c.text << " " << c.offsetMinutes;
  }
}

// The tip's words and, under the column title "剩余时间", the same without "还剩 ".
TEST(TimeLeft, TheWordsForWhatIsLeft) {
  const struct {
    std::optional<std::int64_t> left;
    const char* text;
    const char* value;
  } cases[] = {
      {std::nullopt, "", ""},
      {0, "已消失", "已消失"},
      {-5, "已消失", "已消失"},
      {-86400, "已消失", "已消失"},
      {1, "还剩 1秒", "1秒"},
      {59, "还剩 59秒", "59秒"},
      {60, "还剩 1分0秒", "1分0秒"},
      {750, "还剩 12分30秒", "12分30秒"},
      {3599, "还剩 59分59秒", "59分59秒"},
      {3600, "还剩 1小时0分", "1小时0分"},
      {7530, "还剩 2小时5分", "2小时5分"},
      {86399, "还剩 23小时59分", "23小时59分"},
      {86400, "还剩 1天0小时", "1天0小时"},
      {90000, "还剩 1天1小时", "1天1小时"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(timeLeftText(c.left), c.text) << (c.left ? *c.left : -999999);
    EXPECT_EQ(timeLeftValueText(c.left), c.value) << (c.left ? *c.left : -999999);
  }
}

// The run sets TZ=UTC and no 12-hour locale: the script form is read at UTC, the seconds form at +08:00.
TEST(TimeLeft, ACellIsReadInTheZoneOfItsForm) {
  EXPECT_EQ(secondsLeftOfCell("2016-7-23 22:32:53", ExpiryForm::Seconds, Now), 750);
  EXPECT_EQ(secondsLeftOfCell("2016-7-23 14:32:53", ExpiryForm::Script, Now), 750);
  EXPECT_EQ(secondsLeftOfCell("2016-7-23 22:32:53", ExpiryForm::Script, Now), 750 + 8 * 3600);
  EXPECT_EQ(secondsLeftOfCell("", ExpiryForm::Seconds, Now), std::nullopt);
  EXPECT_EQ(expiryFormOf("1469283623"), ExpiryForm::Seconds);
  EXPECT_EQ(expiryFormOf("1469283623000"), ExpiryForm::Script);
  EXPECT_EQ(expiryFormOf(""), ExpiryForm::Script);
}

// A cell read once as a moment gives what its text gives, whichever form it was made in.
TEST(TimeLeft, AMomentGivesWhatItsCellGives) {
  for (const char* text : {"2016-7-23 22:32:53", "2016-7-23 14:32:53", "2016-7-23 02:32:53", "", "abc"}) {
    for (const ExpiryForm form : {ExpiryForm::Seconds, ExpiryForm::Script}) {
      EXPECT_EQ(secondsLeftOfMoment(readDisappearMoment(text, form), Now), secondsLeftOfCell(text, form, Now))
          << text << " " << static_cast<int>(form);
    }
  }
  EXPECT_EQ(secondsLeftOfMoment({}, Now), std::nullopt);
}

}  // namespace
