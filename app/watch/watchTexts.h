// The texts of watch mode: its menu items, the caption while it is on, the notification-area icon's
// tooltip and the balloon that announces new watched creatures.
//
// The notification area takes texts of a bounded length (in UTF-16 units, which a GBK character is
// one of): every text here is cut to fit, a cut text ending with "…".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/results/disappearMoment.h"
#include "app/watch/watchSchedule.h"
#include "time/civilTime.h"

// The main window's caption while watch mode is off: the program's name.
inline constexpr std::string_view MainWindowCaption = "Vantelo";

// The menu items: a submenu of the intervals, the item that ends watch mode, and (in the icon's menu)
// the ones that bring the window back, scan now and end the program.
inline constexpr std::string_view WatchMenuText = "自动扫描";
inline constexpr std::string_view StopWatchText = "停止自动扫描";
inline constexpr std::string_view ShowWindowText = "显示窗口";
// The icon menu's items that scan at once and that end the program.
inline constexpr std::string_view ScanNowText = "立即扫描";
inline constexpr std::string_view ExitProgramText = "退出";

// The longest texts the notification area takes, terminating zero not counted.
inline constexpr std::size_t LongestTipCharacters = 127;
inline constexpr std::size_t LongestBalloonTitleCharacters = 63;
inline constexpr std::size_t LongestBalloonCharacters = 255;

// The creatures a balloon names at most; the rest are counted.
inline constexpr std::size_t BalloonCreatureLines = 4;

// "2分钟": an interval item.
std::string watchIntervalText(int minutes);

// "Vantelo — 自动扫描 每2分钟": the caption while watch mode is on.
std::string watchCaptionText(int minutes);

// What the icon's tooltip tells about the next scan.
struct WatchTipState {
  int minutes = 1;
  bool scanning = false;      // a scan runs now
  bool lastFailed = false;    // the last scan failed, and the wait is longer for it
  CivilTime nextScan{};       // local time of the next scan, when none runs
  bool nextScanToday = true;  // else its date is named too
};

// "Vantelo — 自动扫描 每2分钟" and a second line: "正在扫描…", or "下次扫描 10:42:05" (with the month and
// day when it is not today), led by "上次扫描失败，" after a failure.
std::string watchTipText(const WatchTipState& state);

// What the status line of an automatic scan says of watch mode after the scan's own text.
struct WatchScanState {
  bool failed = false;                               // the scan's request failed
  std::int64_t wait = 0;                             // how long until the next scan, in milliseconds
  std::int64_t minute = MillisecondsPerWatchMinute;  // the length of watch mode's minute
  CivilTime nextScan{};                              // local time of the next scan
  bool nextScanToday = true;                         // else its date is named too
  // After a failed scan whose list still shows the rows of an earlier one: when those were filled in.
  std::optional<CivilTime> rowsFrom = {};
  bool rowsFromToday = true;
};

// "（下次扫描 14:05）" after a good scan; after a failed one "（5分钟后重试）", the wait in whole minutes
// rounded up (past an hour "1小时30分钟"), and when earlier rows are shown "，显示的是 13:58 的结果" inside
// the brackets. The failure itself is not named again: the scan's own text before it says what failed
// and why (a reply with an error status, no reply, a refused certificate). A time of another day has
// its month and day before it ("7月24日 14:05").
std::string watchScanStateText(const WatchScanState& state);

// The cells of a row a balloon names.
struct AnnouncedCreature {
  std::string_view name;
  std::string_view latitude;
  std::string_view longitude;
  std::string_view disappearTime;
};

// The disappear time as a balloon shows it: the time of day alone ("17:13:31") when the text names a
// moment of `today` (local), the whole text otherwise.
std::string balloonTimeText(std::string_view disappearTime, const CivilTime& today);

// The same for a text already read as `moment`.
std::string balloonTimeText(std::string_view disappearTime, const DisappearMoment& moment, const CivilTime& today);

// "发现3只特别关注的精灵".
std::string watchBalloonTitle(std::size_t count);

// One line per creature, "云纹貂 37.8,-122.47 至 2016-7-23 22:20:23" (至: until when it stays), for the
// first four; past four a last line "…等另外N只". Lines are separated by a line feed. Short lines, since
// a notification area shows a balloon's first lines only, and some do not wrap them.
std::string watchBalloonText(std::span<const AnnouncedCreature> creatures);

// `text` cut to at most `characters` characters, the last of them "…" when it was cut; a
// double-byte character is never split.
std::string cutToCharacters(std::string_view text, std::size_t characters);
