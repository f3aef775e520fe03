// Watch mode: Vantelo scans by itself at a chosen interval and announces each watched creature once.
//
// Its own scans keep the rows the list shows until their reply is good: a failed one leaves the rows of
// the last good scan in the list. The status line of such a scan ends with watch mode's state ("（下次扫描
// 14:05）", "（5分钟后重试，显示的是 13:58 的结果）"), kept up to date while it shows that scan;
// a scan by hand empties the list and says only what any scan says. No creature is announced whose
// disappear time has passed at the moment of the announcement.
//
// While it is on, the caption says so ("Vantelo — 自动扫描 每2分钟"), the program's icon sits in the
// notification area with a tooltip saying when the next scan runs, and a timer on the UI thread calls
// runScan (keeping the rows, as above), whenever the schedule (app/watch/watchSchedule.h) says a scan is
// due. Every scan that ends while watch mode is on, its own or one by hand, is told to the schedule
// and announces the watched rows (those the highlighting paints) not announced before: one balloon
// per scan, and the taskbar button flashes when the window is not in the foreground. A click on the
// balloon or the icon brings the window to the front. Nothing is written to disk.
//
// Watch mode ends when it is stopped or the main window is destroyed: its window belongs to the main
// window and goes with it, taking the icon and the timer along.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/results/resultColumns.h"
#include "app/watch/watchSchedule.h"

// The message the notification icon sends to watch mode's window (class WatchWindowClass), the event in
// the low word of lParam (notification version 4).
inline constexpr UINT WatchIconMessage = WM_APP + 1;
inline constexpr wchar_t WatchWindowClass[] = L"VanteloWatchWindow";

// Turns watch mode on with an interval of `minutes` (one of WatchIntervalMinutes), or changes the
// interval when it is on. Does nothing while the main window does not exist.
void startWatchMode(int minutes);

// Turns watch mode off: the icon goes, no scan is started any more, the caption is the program's again.
void stopWatchMode();

// Brings the main window to the front, restored when it was minimised: a click on the icon or its
// balloon, and the icon menu's "显示窗口".
void bringMainWindowToFront();

// The icon menu's "立即扫描": a scan as 扫描 makes it, when 扫描 could be pressed now (no scan runs and no
// message box holds the window).
void scanNow();
bool mayScanNow();

// The icon menu's "退出": the main window is closed as by its close box (unsaved edits of the watch
// list are asked about first), once the menu has gone.
void closeMainWindow();

// The interval in minutes while watch mode is on, else 0.
int watchModeMinutes();

// The schedule while watch mode is on, else null.
const WatchSchedule* watchModeSchedule();

// Told on the UI thread of the rows each balloon names, in the balloon's order, while the list still
// holds them (the record of announcements listens). One listener; null is not called.
void setAnnouncementListener(void (*announced)(const std::vector<ResultRow>& rows));

// Tests only: the length of watch mode's minute, for the schedules started from now on (the program's
// is a real minute; the choices offered stay 1, 2, 5 and 10 of them).
void setWatchMinuteForTests(std::int64_t milliseconds);
