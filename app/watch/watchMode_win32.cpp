// Watch mode on the UI thread: a hidden window owned by the main window holds the timer and receives
// the icon's messages; as a reader of the result rows (app/results/rowsChanged.h) it tells the schedule
// of every scan and announces new watched creatures after it.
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

#include "app/area/areaScan.h"
#include "app/results/rowsChanged.h"
#include "app/scan/retryAfter.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/menus.h"
#include "app/ui/notifyIcon.h"
#include "app/ui/windowClass.h"
#include "app/watch/seenCreatures.h"
#include "app/watch/watchChoices.h"
#include "app/watch/watchTexts.h"
#include "text/codePage.h"
#include "time/civilTime.h"
#include "time/localTime.h"
#include "time/systemClock.h"

namespace {

constexpr UINT_PTR ScanTimer = 1;
// How soon a due scan is tried again while the user is in a box or a menu.
constexpr UINT BusyRetryMilliseconds = 1000;

// Everything watch mode keeps while the program runs.
struct WatchModeState {
  // Its hidden window and its schedule, while watch mode is on.
  HWND window = nullptr;
  std::unique_ptr<WatchSchedule> schedule;
  // The length of watch mode's minute (setWatchMinuteForTests).
  std::int64_t minute = MillisecondsPerWatchMinute;
  // The creatures announced in this main window: turning watch mode off and on again announces none of
  // them a second time. (A window made anew, as in the tests, starts with none.)
  SeenCreatures announced;
  HWND announcedIn = nullptr;
  // Told of every balloon's rows (setAnnouncementListener).
  void (*announcementListener)(const std::vector<ResultRow>& rows) = nullptr;
  // True while a scan of its own runs (runAutomaticScan).
  bool automaticScan = false;
  // What the status line said of the last automatic scan, while it still says it: the scan's own text,
  // the whole line with the state after it, and the facts of the scan that the state is made from.
  std::string statusOfScan;
  std::string statusShown;
  bool lastScanFailed = false;
};
WatchModeState Watch;

CivilTime localTimeAt(std::int64_t unixMs) {
  const std::int64_t local = unixMs + std::int64_t{localOffsetMinutes(static_cast<double>(unixMs))} * 60000;
  return civilTimeFromSeconds(local >= 0 ? local / 1000 : (local - 999) / 1000);
}

bool sameDay(const CivilTime& a, const CivilTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The local time at which the tick clock reads `tick` (not before now), the calendar clock reading
// `unixNow` now.
CivilTime localTimeOfTick(std::int64_t tick, std::int64_t unixNow) {
  return localTimeAt(unixNow + std::max<std::int64_t>(tick - tickMillisecondsNow(), 0));
}

std::string tipText() {
  WatchTipState state;
  state.minutes = Watch.schedule->minutes();
  const std::optional<std::int64_t> next = Watch.schedule->nextScanAt();
  state.scanning = !next;
  state.lastFailed = Watch.schedule->failures() > 0;
  if (next) {
    const std::int64_t now = unixMillisecondsNow();
    state.nextScan = localTimeOfTick(*next, now);
    state.nextScanToday = sameDay(state.nextScan, localTimeAt(now));
  }
  return watchTipText(state);
}

// The state the status line of the last automatic scan ends with, made from the schedule now; nothing
// while a scan runs.
std::optional<std::string> scanStateText() {
  const std::optional<std::int64_t> next = Watch.schedule->nextScanAt();
  if (!next) return std::nullopt;
  const std::int64_t now = unixMillisecondsNow();
  const CivilTime today = localTimeAt(now);
  WatchScanState state;
  state.failed = Watch.lastScanFailed;
  state.wait = Watch.schedule->wait();
  state.minute = Watch.minute;
  state.nextScan = localTimeOfTick(*next, now);
  state.nextScanToday = sameDay(state.nextScan, today);
  // A failed scan leaves the rows of an earlier one in the list, filled in at lastScanSeconds.
  if (state.failed && rowCount(ResultList) > 0 && lastScanSeconds() > 0) {
    state.rowsFrom = localTimeAt(lastScanSeconds() * 1000);
    state.rowsFromToday = sameDay(*state.rowsFrom, today);
  }
  return watchScanStateText(state);
}

// The status line of the last automatic scan, while it still shows that scan's text: the text with
// the state of now after it. A later scan, or anything else that writes the line, ends it.
void sayStateInStatusLine() {
  if (Watch.statusShown.empty() || !Watch.schedule) return;
  if (controlText(StatusLabel) != Watch.statusShown) {
    Watch.statusShown.clear();
    return;
  }
  const std::optional<std::string> state = scanStateText();
  if (!state) return;
  Watch.statusShown = Watch.statusOfScan + *state;
  setControlText(StatusLabel, Watch.statusShown);
}

// An automatic scan has ended: its status line ends with watch mode's state from now on.
void automaticScanEnded(bool succeeded) {
  Watch.lastScanFailed = !succeeded;
  Watch.statusOfScan = controlText(StatusLabel);
  Watch.statusShown = Watch.statusOfScan;
  sayStateInStatusLine();
}

// The status line says the scan's own text again once watch mode ends.
void endStateInStatusLine() {
  if (!Watch.statusShown.empty() && controlText(StatusLabel) == Watch.statusShown) {
    setControlText(StatusLabel, Watch.statusOfScan);
  }
  Watch.statusShown.clear();
}

void showState() {
  if (!Watch.schedule) return;
  setNotifyIconTip(tipText());
  sayStateInStatusLine();
  if (HWND window = mainWindow()) SetWindowTextW(window, toWide(watchCaptionText(Watch.schedule->minutes())).c_str());
}

void armTimer() {
  if (!Watch.schedule || !Watch.window) return;
  const std::optional<std::int64_t> next = Watch.schedule->nextScanAt();
  if (!next) return;
  const std::int64_t wait =
      std::clamp<std::int64_t>(*next - tickMillisecondsNow(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  SetTimer(Watch.window, ScanTimer, static_cast<UINT>(wait), nullptr);
}

// The watched rows of the reading that no balloon has named yet, remembered now.
std::vector<const ResultRowReading*> newWatchedRows(const ResultRows& rows) {
  const std::int64_t now = unixMillisecondsNow();
  Watch.announced.beginReply(now);
  const DisappearClock clock{localOffsetMinutes(static_cast<double>(now)), userClockIs24Hour()};
  std::vector<const ResultRowReading*> found;
  for (const ResultRowReading& row : rows.rows) {
    if (!row.watched) continue;
    const ResultRow& cells = row.cells;
    const CreatureSighting creature{cells.creatureId, cells.latitude, cells.longitude, cells.disappearTime};
    // A creature whose time has passed is gone: it is not announced, whenever its reply came.
    if (disappearHasPassed(row.disappears, now, clock)) continue;
    const std::optional<std::int64_t> forgetAt = forgetMomentOf(row.disappears, now, clock);
    if (forgetAt && Watch.announced.remember(creature, *forgetAt)) found.push_back(&row);
  }
  return found;
}

void announce(const std::vector<const ResultRowReading*>& rows) {
  if (rows.empty()) return;
  if (Watch.announcementListener) {
    std::vector<ResultRow> cells;
    cells.reserve(rows.size());
    for (const ResultRowReading* row : rows) cells.push_back(row->cells);
    Watch.announcementListener(cells);
  }
  const CivilTime today = localTimeAt(unixMillisecondsNow());
  std::vector<std::string> times;
  for (const ResultRowReading* row : rows) {
    times.push_back(balloonTimeText(row->cells.disappearTime, row->disappears, today));
  }
  std::vector<AnnouncedCreature> creatures;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const ResultRow& cells = rows[k]->cells;
    creatures.push_back({cells.name, cells.latitude, cells.longitude, times[k]});
  }
  showNotifyBalloon(watchBalloonTitle(creatures.size()), watchBalloonText(creatures));
  HWND window = mainWindow();
  if (window && GetForegroundWindow() != window) {
    FLASHWINFO flash{sizeof flash, window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
    FlashWindowEx(&flash);
  }
}

void onScanStarted() {
  if (!Watch.schedule) return;
  Watch.schedule->scanStarted();
  KillTimer(Watch.window, ScanTimer);
  showState();
}

// Only a scan's rows count: a sort shows the same creatures again. A failed scan announces nothing:
// the rows it leaves in the list are an earlier scan's.
void onRowsChanged(const ResultRows& rows, const RowsChange& change) {
  if (!Watch.schedule || change.cause != RowsChange::Cause::Scan) return;
  Watch.schedule->scanEnded(tickMillisecondsNow(), {change.requestSucceeded,
                                                    retryAfterMilliseconds(change.retryAfter, unixMillisecondsNow())});
  armTimer();
  // The status line gets its state before anything talks to the shell: the notification icon's calls
  // wait on another process and let messages through, and no one should read the line half written.
  if (Watch.automaticScan) automaticScanEnded(change.requestSucceeded);
  if (change.requestSucceeded) announce(newWatchedRows(rows));
  showState();
}

// A scan of watch mode's own: the rows the user sees stay until a good reply replaces them, and its
// status line ends with watch mode's state.
// An area when the user chose so; its end, after its last point, is the scan's end that the interval
// counts from. A centre an area cannot step from is scanned as one point, so that watch mode goes on.
// (An area empties the list when it starts: its points fill it one by one.)
void runAutomaticScan() {
  Watch.automaticScan = true;
  if (!watchScansArea() || !runAreaScan(lastAreaSide())) runScan(ScanRows::KeptUntilGoodReply);
  Watch.automaticScan = false;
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
  KillTimer(Watch.window, ScanTimer);
  if (!Watch.schedule) return;
  // A scan by hand runs: its end sets the timer again.
  if (scanRunning()) return;
  if (!Watch.schedule->due(tickMillisecondsNow())) {
    armTimer();
    return;
  }
  if (userIsBusy()) {
    SetTimer(Watch.window, ScanTimer, BusyRetryMilliseconds, nullptr);
    return;
  }
  runAutomaticScan();
}

void showIconMenu(POINT at) {
  // The menu closes when the user clicks elsewhere only if its window is in the foreground; the
  // message after it lets the menu end properly.
  HWND window = Watch.window;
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
      Watch.schedule.reset();
      Watch.window = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND createWatchWindow(HWND owner) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  WNDCLASSEXW windowClass{};
  windowClass.lpfnWndProc = watchWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = WatchWindowClass;
  if (!registerWindowClass(windowClass)) return nullptr;
  // A hidden top-level window owned by the main window: it is destroyed with it, and unlike a
  // message-only window it hears the taskbar being made anew.
  return CreateWindowExW(WS_EX_TOOLWINDOW, WatchWindowClass, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr, instance,
                         nullptr);
}

}  // namespace

void startWatchMode(int minutes) {
  HWND owner = mainWindow();
  if (!owner) return;
  if (Watch.schedule) {
    Watch.schedule->changeInterval(minutes);
    KillTimer(Watch.window, ScanTimer);
    armTimer();
    showState();
    return;
  }
  Watch.window = createWatchWindow(owner);
  if (!Watch.window) return;
  if (Watch.announcedIn != owner) {
    Watch.announced = {};
    Watch.announcedIn = owner;
  }
  Watch.schedule = std::make_unique<WatchSchedule>(minutes, tickMillisecondsNow(), Watch.minute);
  subscribeToRows(RowsReader::WatchMode, {onScanStarted, onRowsChanged});
  // The program's icon as the caption shows it (the main window's small class icon, shared by the system).
  addNotifyIcon(Watch.window, WatchIconMessage, reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICONSM)),
                tipText());
  showState();
  armTimer();
}

void stopWatchMode() {
  if (!Watch.window) return;
  endStateInStatusLine();
  DestroyWindow(Watch.window);
  if (HWND window = mainWindow()) SetWindowTextW(window, toWide(MainWindowCaption).c_str());
}

void bringMainWindowToFront() {
  HWND window = mainWindow();
  if (!window) return;
  ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window);
}

bool mayScanNow() {
  HWND window = mainWindow();
  return window && IsWindowEnabled(window) && scanCanStart();
}

void scanNow() {
  if (mayScanNow()) runScan();
}

void closeMainWindow() {
  if (HWND window = mainWindow()) PostMessageW(window, WM_CLOSE, 0, 0);
}

int watchModeMinutes() { return Watch.schedule ? Watch.schedule->minutes() : 0; }

const WatchSchedule* watchModeSchedule() { return Watch.schedule.get(); }

void setWatchMinuteForTests(std::int64_t milliseconds) { Watch.minute = milliseconds; }

void setAnnouncementListener(void (*announced)(const std::vector<ResultRow>& rows)) {
  Watch.announcementListener = announced;
}
