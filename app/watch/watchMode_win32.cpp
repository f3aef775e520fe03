// Watch mode on the UI thread: a hidden window owned by the main window holds the timer and receives
// the icon's messages; the scan listener tells the schedule of every scan and announces new watched
// creatures after it.
//
// The timer only ever starts a scan from its own message, through runScan, which returns at once when
// a scan runs already; the scan's end sets the timer again. Closing the main window during an
// automatic scan destroys this window with it (the icon goes), and runScan returns as for any scan
// given up, so the program ends without waiting for the worker.
#include "app/watch/watchMode.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/windowCommands.h"
#include "app/results/highlightWatchedRows.h"
#include "app/scan/retryAfter.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/menus.h"
#include "app/ui/notifyIcon.h"
#include "app/watch/seenCreatures.h"
#include "app/watch/watchTexts.h"
#include "text/codePage.h"
#include "time/civilTime.h"
#include "time/localTime.h"

namespace {

constexpr UINT_PTR ScanTimer = 1;
// How soon a due scan is tried again while the user is in a box or a menu.
constexpr UINT BusyRetryMilliseconds = 1000;

HWND WatchWindow = nullptr;
std::unique_ptr<WatchSchedule> Schedule;
std::int64_t WatchMinute = MillisecondsPerWatchMinute;
// The creatures announced in this main window: turning watch mode off and on again announces none of
// them a second time. (A window made anew, as in the tests, starts with none.)
SeenCreatures Announced;
// Told of every balloon's rows (setAnnouncementListener).
void (*AnnouncementListener)(const std::vector<ResultRow>& rows) = nullptr;
HWND AnnouncedIn = nullptr;

std::int64_t tickNow() { return static_cast<std::int64_t>(GetTickCount64()); }

// Milliseconds since 1970 UTC.
std::int64_t unixNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const std::int64_t ticks = (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr std::int64_t TicksFrom1601To1970 = 116444736000000000;
  return (ticks - TicksFrom1601To1970) / 10000;
}

CivilTime localTimeAt(std::int64_t unixMs) {
  const std::int64_t local = unixMs + std::int64_t{localOffsetMinutes(static_cast<double>(unixMs))} * 60000;
  return civilTimeFromSeconds(local >= 0 ? local / 1000 : (local - 999) / 1000);
}

std::string tipText() {
  WatchTipState state;
  state.minutes = Schedule->minutes();
  const std::optional<std::int64_t> next = Schedule->nextScanAt();
  state.scanning = !next;
  state.lastFailed = Schedule->failures() > 0;
  if (next) {
    const std::int64_t now = unixNow();
    const std::int64_t at = now + std::max<std::int64_t>(*next - tickNow(), 0);
    state.nextScan = localTimeAt(at);
    const CivilTime today = localTimeAt(now);
    state.nextScanToday =
        today.year == state.nextScan.year && today.month == state.nextScan.month && today.day == state.nextScan.day;
  }
  return watchTipText(state);
}

void showState() {
  if (!Schedule) return;
  setNotifyIconTip(tipText());
  if (HWND window = mainWindow()) SetWindowTextW(window, toWide(watchCaptionText(Schedule->minutes())).c_str());
}

void armTimer() {
  if (!Schedule || !WatchWindow) return;
  const std::optional<std::int64_t> next = Schedule->nextScanAt();
  if (!next) return;
  const std::int64_t wait = std::clamp<std::int64_t>(*next - tickNow(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  SetTimer(WatchWindow, ScanTimer, static_cast<UINT>(wait), nullptr);
}

// The watched rows of the list that no balloon has named yet, remembered now.
std::vector<ResultRow> newWatchedRows() {
  const std::int64_t now = unixNow();
  Announced.beginReply(now);
  const DisappearClock clock{localOffsetMinutes(static_cast<double>(now)), userClockIs24Hour()};
  std::vector<ResultRow> found;
  const std::vector<bool> watched = watchedRows();
  for (std::size_t row = 0; row < watched.size(); ++row) {
    if (!watched[row]) continue;
    ResultRow cells = resultRowAt(static_cast<int>(row));
    const CreatureSighting creature{cells.creatureId, cells.latitude, cells.longitude, cells.disappearTime};
    // A creature whose time has passed is gone: it is not announced.
    const std::optional<std::int64_t> forgetAt = forgetMomentOf(creature.disappearTime, now, clock);
    if (forgetAt && Announced.remember(creature, *forgetAt)) found.push_back(std::move(cells));
  }
  return found;
}

void announce(const std::vector<ResultRow>& rows) {
  if (rows.empty()) return;
  if (AnnouncementListener) AnnouncementListener(rows);
  const CivilTime today = localTimeAt(unixNow());
  std::vector<std::string> times;
  for (const ResultRow& cells : rows) times.push_back(balloonTimeText(cells.disappearTime, today));
  std::vector<AnnouncedCreature> creatures;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    creatures.push_back({rows[k].name, rows[k].latitude, rows[k].longitude, times[k]});
  }
  showNotifyBalloon(watchBalloonTitle(creatures.size()), watchBalloonText(creatures));
  HWND window = mainWindow();
  if (window && GetForegroundWindow() != window) {
    FLASHWINFO flash{sizeof flash, window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&flash);
  }
}

void onScanStarted() {
  if (!Schedule) return;
  Schedule->scanStarted();
  KillTimer(WatchWindow, ScanTimer);
  showState();
}

void onScanEnded() {
  if (!Schedule) return;
  Schedule->scanEnded(tickNow(),
                      {requestSucceeded(LastRequestStatus), retryAfterMilliseconds(LastRetryAfter, unixNow())});
  announce(newWatchedRows());
  armTimer();
  showState();
}

// The user is in a message box (which disables the main window) or a menu: their own loops dispatch the
// timer too, and a scan started there would put its boxes over the open one, or take the menu's
// messages while it waits.
bool userIsBusy() {
  HWND window = mainWindow();
  if (!window || !IsWindowEnabled(window)) return true;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

void onTimer() {
  KillTimer(WatchWindow, ScanTimer);
  if (!Schedule) return;
  // A scan by hand runs: its end sets the timer again.
  if (scanRunning()) return;
  if (!Schedule->due(tickNow())) {
    armTimer();
    return;
  }
  if (userIsBusy()) {
    SetTimer(WatchWindow, ScanTimer, BusyRetryMilliseconds, nullptr);
    return;
  }
  runScan();
}

void showIconMenu(POINT at) {
  // The menu closes when the user clicks elsewhere only if its window is in the foreground; the
  // message after it lets the menu end properly.
  HWND window = WatchWindow;
  SetForegroundWindow(window);
  showCommandMenu(MenuPlace::NotificationIcon, window, at);
  if (IsWindow(window)) PostMessageW(window, WM_NULL, 0, 0);
}

void onWatchIconMessage(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(lParam)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
    case NIN_BALLOONUSERCLICK:
      bringMainWindowToFront();
      break;
    case WM_CONTEXTMENU:
      showIconMenu({GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)});
      break;
    default:
      break;
  }
}

LRESULT CALLBACK watchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == taskbarCreatedMessage() && message != 0) {
    restoreNotifyIcon();
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      if (wParam == ScanTimer) onTimer();
      return 0;
    case WatchIconMessage:
      onWatchIconMessage(wParam, lParam);
      return 0;
    case WM_DESTROY:
      KillTimer(window, ScanTimer);
      removeNotifyIcon();
      Schedule.reset();
      WatchWindow = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND createWatchWindow(HWND owner) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (!GetClassInfoExW(instance, WatchWindowClass, &windowClass)) {
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = watchWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WatchWindowClass;
    if (!RegisterClassExW(&windowClass)) return nullptr;
  }
  // A hidden top-level window owned by the main window: it is destroyed with it, and unlike a
  // message-only window it hears the taskbar being made anew.
  return CreateWindowExW(WS_EX_TOOLWINDOW, WatchWindowClass, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr, instance,
                         nullptr);
}

}  // namespace

void startWatchMode(int minutes) {
  HWND owner = mainWindow();
  if (!owner) return;
  if (Schedule) {
    Schedule->changeInterval(minutes);
    KillTimer(WatchWindow, ScanTimer);
    armTimer();
    showState();
    return;
  }
  WatchWindow = createWatchWindow(owner);
  if (!WatchWindow) return;
  if (AnnouncedIn != owner) {
    Announced = {};
    AnnouncedIn = owner;
  }
  Schedule = std::make_unique<WatchSchedule>(minutes, tickNow(), WatchMinute);
  setScanListener({onScanStarted, onScanEnded});
  // The program's icon as the caption shows it (the main window's small class icon, shared by the system).
  addNotifyIcon(WatchWindow, WatchIconMessage, reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICONSM)),
                tipText());
  showState();
  armTimer();
}

void stopWatchMode() {
  if (!WatchWindow) return;
  DestroyWindow(WatchWindow);
  if (HWND window = mainWindow()) SetWindowTextW(window, toWide(MainWindowCaption).c_str());
}

void bringMainWindowToFront() {
  HWND window = mainWindow();
  if (!window) return;
  ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window);
}

int watchModeMinutes() { return Schedule ? Schedule->minutes() : 0; }

const WatchSchedule* watchModeSchedule() { return Schedule.get(); }

void setWatchMinuteForTests(std::int64_t milliseconds) { WatchMinute = milliseconds; }

void setAnnouncementListener(void (*announced)(const std::vector<ResultRow>& rows)) {
  AnnouncementListener = announced;
}
