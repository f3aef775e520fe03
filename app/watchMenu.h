// Watch mode's menu items: the submenu "自动扫描" with the intervals as radio items, and "停止自动扫描".
// Windows only.
#pragma once

#include <windows.h>

// Command identifiers. Multiples of 16 below 0xF000, so that they serve as system-menu items too (the
// system keeps the low four bits of WM_SYSCOMMAND for itself).
inline constexpr int WatchIntervalCommands[] = {0x5010, 0x5020, 0x5030, 0x5040};  // WatchIntervalMinutes' order
inline constexpr int StopWatchCommand = 0x5050;
inline constexpr int ShowWindowCommand = 0x5060;

// Appends the submenu and the stop item to `menu`; the interval `minutesOn` is checked (0: none, and
// the stop item is greyed).
void appendWatchMenu(HMENU menu, int minutesOn);

// Runs watch command `command`; false when it is none of them.
bool runWatchMenuCommand(int command);
