// Watch mode's texts: the caption, the tooltip in each state, the balloon with up to four creatures and
// the count of the rest, and the cuts that keep every text within what the notification area takes.
#include "app/watch/watchTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts characters where a byte of 0x80 or more begins a two-byte one. The second byte is stepped
// over without a look, because its value may lie below 0x80 and would pass for a letter. "a云" is
// three bytes and counts as 2.
std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1) ++count;
  return count;
}

TEST(WatchTexts, CaptionAndItems) {
  EXPECT_EQ(watchCaptionText(2), "Vantelo — 自动扫描 每2分钟");
  EXPECT_EQ(watchCaptionText(10), "Vantelo — 自动扫描 每10分钟");
  EXPECT_EQ(watchIntervalText(5), "5分钟");
}

struct ScanStateCase {
  WatchScanState state;
  const char* expected;
};

TEST(WatchTexts, TheStatusLineSaysWhenTheNextScanRunsAndWhichRowsItShows) {
  constexpr std::int64_t Minute = MillisecondsPerWatchMinute;
  // The 59 seconds show that the status line cuts to the minute and does not round: the text
  // expected is 14:05, not 14:06.
  const CivilTime at1405{2026, 12, 21, 14, 5, 59};
  const CivilTime at1358{2026, 12, 21, 13, 58, 0};
  // Each case names just the fields it needs and leaves the rest at their defaults. The waits fix
  // the edges of the wording: one millisecond over 4 minutes reads as 5, 60 minutes turn into an
  // hour, and 24 hours stay hours instead of becoming a day.
  const ScanStateCase cases[] = {
      // A good scan: the next scan's time, to the minute; of another day with its date.
      {{.nextScan = at1405}, "（下次扫描 14:05）"},
      {{.nextScan = {2026, 12, 22, 0, 1, 0}, .nextScanToday = false}, "（下次扫描 12月22日 00:01）"},
      // A failed one: the wait in whole minutes, rounded up, and never 0; past an hour in hours.
      {{.failed = true, .wait = 5 * Minute}, "（5分钟后重试）"},
      {{.failed = true, .wait = 4 * Minute + 1}, "（5分钟后重试）"},
      {{.failed = true, .wait = 0}, "（1分钟后重试）"},
      {{.failed = true, .wait = 60 * Minute}, "（1小时后重试）"},
      {{.failed = true, .wait = 90 * Minute}, "（1小时30分钟后重试）"},
      {{.failed = true, .wait = 24 * 60 * Minute}, "（24小时后重试）"},
      // The minute of the schedule (a test's is short).
      {{.failed = true, .wait = 200, .minute = 100}, "（2分钟后重试）"},
      // The rows of an earlier scan still shown.
      {{.failed = true, .wait = 2 * Minute, .rowsFrom = at1358}, "（2分钟后重试，显示的是 13:58 的结果）"},
      {{.failed = true, .wait = 2 * Minute, .rowsFrom = at1358, .rowsFromToday = false},
       "（2分钟后重试，显示的是 12月21日 13:58 的结果）"},
  };
  for (const ScanStateCase& c : cases) EXPECT_EQ(watchScanStateText(c.state), c.expected);
}

struct TipCase {
  WatchTipState state;
  const char* expected;
};

TEST(WatchTexts, TheTipSaysWhenTheNextScanRuns) {
  // Unlike the status line, the tip gives the next scan to the second. While a scan runs, no time
  // is shown.
  const TipCase cases[] = {
      {{.minutes = 2, .nextScan = {2026, 12, 21, 9, 5, 7}}, "Vantelo — 自动扫描 每2分钟\n下次扫描 09:05:07"},
      {{.minutes = 1, .scanning = true}, "Vantelo — 自动扫描 每1分钟\n正在扫描…"},
      {{.minutes = 1, .lastFailed = true, .nextScan = {2026, 12, 21, 18, 0, 0}},
       "Vantelo — 自动扫描 每1分钟\n上次扫描失败，下次扫描 18:00:00"},
      {{.minutes = 5, .nextScan = {2026, 12, 22, 0, 1, 0}, .nextScanToday = false},
       "Vantelo — 自动扫描 每5分钟\n下次扫描 12月22日 00:01:00"},
  };
  for (const TipCase& c : cases) EXPECT_EQ(watchTipText(c.state), c.expected);
}

TEST(WatchTexts, BalloonOfOneCreature) {
  // The time is printed as it was handed in, with its date; leaving out today's date is the work
  // of balloonTimeText.
  const AnnouncedCreature creature{"云纹貂", "37.81", "-122.48", "2016-7-23 22:21:23"};
  EXPECT_EQ(watchBalloonTitle(1), "发现1只特别关注的精灵");
  EXPECT_EQ(watchBalloonText({&creature, 1}), "云纹貂 37.81,-122.48 至 2016-7-23 22:21:23");
}

TEST(WatchTexts, BalloonNamesFourAndCountsTheRest) {
  // Seven names reach both sides of the limit: four give no count line, five leave 1 over, and all
  // seven leave 3.
  const std::vector<std::string> names = {"甲", "乙", "丙", "丁", "戊", "己", "庚"};
  std::vector<AnnouncedCreature> creatures;
  for (const std::string& name : names) creatures.push_back({name, "1", "2", "t"});
  const std::string four = "甲 1,2 至 t\n乙 1,2 至 t\n丙 1,2 至 t\n丁 1,2 至 t";
  EXPECT_EQ(watchBalloonText({creatures.data(), 4}), four);
  EXPECT_EQ(watchBalloonText({creatures.data(), 5}), four + "\n…等另外1只");
  EXPECT_EQ(watchBalloonText(creatures), four + "\n…等另外3只");
  EXPECT_EQ(watchBalloonTitle(7), "发现7只特别关注的精灵");
  EXPECT_EQ(watchBalloonText({}), "");
}

TEST(WatchTexts, LongCellsAreCutSoThatTheCountStillShows) {
  const std::string longName(400, 'x');
  // The fill constructor of std::string repeats a single byte, so a character of two bytes is
  // appended in a loop: 300 characters, 600 bytes.
  const std::string longChinese = [] {
    std::string text;
    for (int k = 0; k < 300; ++k) text += "貂";
    return text;
  }();
  // Nine creatures leave five for the count line. Each has 300 characters of name and 400 in each
  // other cell, so even one uncut line would run past 1500 characters.
  std::vector<AnnouncedCreature> creatures(9, AnnouncedCreature{longChinese, longName, longName, longName});
  const std::string text = watchBalloonText(creatures);
  EXPECT_LE(characters(text), LongestBalloonCharacters);
  EXPECT_TRUE(text.ends_with("\n…等另外5只")) << text;
  // Each line is cut on a character boundary and says so.
  EXPECT_EQ(text.substr(0, 4), "貂貂");
  // The count line also begins with the ellipsis, but no line break follows it there, so this
  // match can come only from a creature's line that was cut.
  EXPECT_NE(text.find("…\n"), std::string::npos);
}

TEST(WatchTexts, TheBalloonShowsTodaysTimesWithoutTheirDate) {
  // Just the date matters here, so the time of day is left out. Midnight today loses its date,
  // while one second before it or one second into tomorrow keeps it.
  const CivilTime today{2026, 12, 21};
  EXPECT_EQ(balloonTimeText("2026-12-21 17:13:31", today), "17:13:31");
  EXPECT_EQ(balloonTimeText("2026-12-21 00:00:00", today), "00:00:00");
  EXPECT_EQ(balloonTimeText("2026-12-22 00:00:01", today), "2026-12-22 00:00:01");
  EXPECT_EQ(balloonTimeText("2026-12-20 23:59:59", today), "2026-12-20 23:59:59");
  EXPECT_EQ(balloonTimeText("2016-7-23 22:20:23", today), "2016-7-23 22:20:23");
  EXPECT_EQ(balloonTimeText("", today), "");
  EXPECT_EQ(balloonTimeText("abc def", today), "abc def");
}

// The overload that takes a moment already read must agree with the one that reads the text
// itself, also for empty and unreadable text.
TEST(WatchTexts, TheBalloonTimeOfACellReadOnceIsThatOfItsText) {
  const CivilTime today{2026, 12, 21};
  for (const char* text : {"2026-12-21 17:13:31", "2026-12-22 00:00:01", "2016-7-23 22:20:23", "", "abc def"}) {
    EXPECT_EQ(balloonTimeText(text, readDisappearMoment(text, ExpiryForm::Seconds), today),
              balloonTimeText(text, today))
        << text;
  }
}

struct CutCase {
  const char* text;
  std::size_t characters;
  const char* expected;
};

TEST(WatchTexts, CutsWholeCharacters) {
  // The ellipsis takes one of the characters allowed: "abcd" cut to 3 keeps two letters. A limit
  // of 1 leaves the ellipsis alone, and 0 leaves nothing.
  const CutCase cases[] = {
      {"abc", 3, "abc"},   {"abcd", 3, "ab…"}, {"云纹貂", 3, "云纹貂"}, {"云纹貂鹬", 3, "云纹…"}, {"a云纹貂", 2, "a…"},
      {"云a纹", 2, "云…"}, {"", 0, ""},        {"abc", 0, ""},          {"abc", 1, "…"},
  };
  for (const CutCase& c : cases) EXPECT_EQ(cutToCharacters(c.text, c.characters), c.expected) << c.text;
}

TEST(WatchTexts, EveryTipFits) {
  // Everything that lengthens the tip at once: a ten-digit interval, the words for a failed scan,
  // and a date with two-digit month and day.
  const WatchTipState longest{
      .minutes = 1000000000, .lastFailed = true, .nextScan = {9999, 12, 31, 23, 59, 59}, .nextScanToday = false};
  EXPECT_LE(characters(watchTipText(longest)), LongestTipCharacters);
  EXPECT_LE(characters(watchBalloonTitle(4000000000u)), LongestBalloonTitleCharacters);
}

}  // namespace
