// Window test support.
#include "tests/app/windowTestSupport.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

#include "app/keptChoices.h"
#include "app/mainWindow.h"
#include "app/results/creatureName.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "app/uiMessage.h"
#include "net/webRequest.h"
#include "text/codePage.h"
#include "text/win32Handles.h"
#include "time/systemClock.h"
#include "tools/wine/remoteWindow.h"

// The port is read from a file beside the test program at each call. Its bytes join the host name
// as they are, so the file must hold the number alone.
std::string testServerHost() {
  const std::string port = fileBytesOf(ownDirectory() + L"\\server.port");
  return "localhost:" + port;
}

std::string untrustedServerHost() {
  const std::string port = fileBytesOf(ownDirectory() + L"\\untrusted.port");
  return "localhost:" + port;
}

std::string lastRequestPath() { return webRequest("https://" + testServerHost() + "/last-path"); }

// A reply that does not begin with a number, such as an empty one, counts as 0.
int mapDataRequestCount() { return std::atoi(webRequest("https://" + testServerHost() + "/request-count").c_str()); }

// Each entry is three fields parted by white space, so a path must not contain a space. Reading
// stops at the first entry that is incomplete or whose fields cannot be read; the entries before
// it are kept.
std::vector<LoggedRequest> requestLog() {
  std::vector<LoggedRequest> log;
  std::istringstream lines(webRequest("https://" + testServerHost() + "/request-log"));
  LoggedRequest entry;
  while (lines >> entry.start >> entry.end >> entry.path) log.push_back(entry);
  return log;
}

// A failed ASSERT leaves just this function: the test is marked as failed, but its caller runs on.
void writeReply(std::string_view name, std::string_view bytes) {
  ASSERT_TRUE(writeFileBytes(ownDirectory() + L"\\replies\\" + toWide(name), std::string(bytes)));
}

void writeProgramFile(std::string_view name, std::string_view bytes) {
  ASSERT_TRUE(writeFileBytes(ownDirectory() + L"\\" + toWide(name), std::string(bytes)));
}

void removeProgramFile(std::string_view name) { DeleteFileW((ownDirectory() + L"\\" + toWide(name)).c_str()); }

// Rewrites the hour for a user whose Windows shows a 12-hour clock, and adds no morning or
// afternoon mark. "2016-7-23 22:21:23" becomes "2016-7-23 10:21:23", and hours 00 and 12 both
// become 12. The two digits are replaced in place, so the hour must have two.
std::string onThisClock(std::string_view twentyFourHour) {
  char clock[4] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, clock, sizeof clock);
  std::string text(twentyFourHour);
  const std::size_t space = text.find(' ');
  // LOCALE_ITIME is "0" for a 12-hour clock. Text without a space, or with fewer than two
  // characters after it, has no hour to change.
  if (clock[0] != '0' || space == std::string::npos || text.size() < space + 3) return text;
  int hour = std::stoi(text.substr(space + 1, 2)) % 12;
  if (hour == 0) hour = 12;
  text[space + 1] = static_cast<char>('0' + hour / 10);
  text[space + 2] = static_cast<char>('0' + hour % 10);
  return text;
}

void pumpMessages() {
  MSG message;
  // Looks before it removes, so that a WM_QUIT stays in the queue for the loop outside to find.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
    PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    dispatchUiMessage(message);
  }
}

// Asks done before each message, so it stops right after the message that made it true. At a
// WM_QUIT it returns what done says then, and leaves the message in the queue. The bound is
// checked between messages; a slow handler can overrun it.
bool dispatchUntil(const std::function<bool()>& done, DWORD boundMs) {
  const ULONGLONG end = GetTickCount64() + boundMs;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      if (message.message == WM_QUIT) return done();
      PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
      dispatchUiMessage(message);
    } else {
      // Wakes after 50 ms even without a message, because done may depend on something that posts
      // none.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
  return true;
}

// Searches depth first and returns the first command with this text. An entry that opens a submenu
// is itself no match, but its items are searched. The pointer leads into the caller's vector and
// ends with it.
const MenuItemView* findMenuItem(const std::vector<MenuItemView>& items, std::string_view text) {
  for (const MenuItemView& item : items) {
    if (item.kind == MenuItemView::Kind::Command && item.text == text) return &item;
    if (const MenuItemView* found = findMenuItem(item.submenu, text)) return found;
  }
  return nullptr;
}

// Removes messages without dispatching them, WM_QUIT included; one left over would stop
// pumpMessages and dispatchUntil at once in the next test.
void dropWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void pumpFor(int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages();
  }
}

namespace {

// Counts the key releases this thread takes from its queue.
int KeyReleasesTaken = 0;

// A hook procedure is given no data of its own, hence the global count. pumpMessages shows it each
// key message twice: the look arrives as HC_NOREMOVE and the removal as HC_ACTION, so counting the
// latter counts each release once.
LRESULT CALLBACK countKeyReleases(int code, WPARAM wParam, LPARAM lParam) {
  // HC_ACTION: the message is being removed from the queue; bit 31 of lParam: the key goes up.
  if (code == HC_ACTION && (static_cast<DWORD>(lParam) & 0x80000000u)) ++KeyReleasesTaken;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A keyboard hook of this thread, removed when this ends.
class KeyboardHook {
 public:
  KeyboardHook() : hook_(SetWindowsHookExW(WH_KEYBOARD, countKeyReleases, nullptr, GetCurrentThreadId())) {}
  ~KeyboardHook() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  // A copy would remove the same hook a second time.
  KeyboardHook(const KeyboardHook&) = delete;
  KeyboardHook& operator=(const KeyboardHook&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace

// Input sent to the system reaches this thread's queue some time later, so the keys are followed
// until their releases have been taken: Control+Shift+key waits for three. The hook and the zeroed
// count must come before the typing, or early releases would be missed. After 10 seconds it gives
// up without reporting a failure.
void pressKey(WORD key, bool shift, bool control) {
  const KeyboardHook hook;
  KeyReleasesTaken = 0;
  typeKey(key, shift, control);
  const int releases = 1 + (shift ? 1 : 0) + (control ? 1 : 0);
  const ULONGLONG end = GetTickCount64() + 10000;
  while (KeyReleasesTaken < releases && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages();
  }
  pumpFor(30);
}

// The point is in the window's client coordinates. The cursor is moved first and the button events
// carry no movement, so they land where it stands. Each click is followed by about 50 ms of
// messages, short enough for two clicks to count as a double click under the usual system setting.
void clickAt(HWND window, POINT point, int clicks, bool right) {
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  pumpMessages();
  for (int click = 0; click < clicks; ++click) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    for (int wait = 0; wait < 5; ++wait) {
      Sleep(10);
      pumpMessages();
    }
  }
}

namespace {

// What the timer finds while a popup menu is open, and the keys it then presses in it.
struct OpenMenu {
  std::vector<SeenMenuItem> items;
  bool seen = false;
  std::vector<WORD> keys;  // pressed in the menu once it has been read; Escape when empty
};
// A timer procedure is given no pointer of the caller's, so readOpenMenu and useMenu share this.
OpenMenu Menu;

// Runs inside the menu's own message loop, which dispatches timer messages.
void CALLBACK readOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
  // The timer goes on firing every 50 ms; the menu is read, and its keys typed, just once.
  if (Menu.seen) return;
  // "#32768" is the system's window class for popup menus. Until one is visible, each tick returns
  // and the next one tries again.
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  if (!menu) return;
  Menu.seen = true;
  for (int index = 0; index < GetMenuItemCount(menu); ++index) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(index), text, 128, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
    // Separators are left out, so an index into the items can be lower than the position in the
    // menu.
    if (state & MF_SEPARATOR) continue;
    Menu.items.push_back({fromWide(text), !(state & (MF_GRAYED | MF_DISABLED)), (state & MF_CHECKED) != 0});
  }
  // Without a key the menu would stay open, and a call that waits for it to close would not
  // return.
  if (Menu.keys.empty()) Menu.keys.push_back(VK_ESCAPE);
  for (WORD key : Menu.keys) typeKey(key);
}

}  // namespace

// The timer starts before open, because showing a popup menu usually blocks until it closes, and
// the timer is what reads and closes it. The pumping afterwards also covers a menu that open
// merely asked for, and gives the chosen command time to run.
std::vector<SeenMenuItem> useMenu(const std::function<void()>& open, std::vector<WORD> keys) {
  Menu = {};
  Menu.keys = std::move(keys);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, readOpenMenu);
  open();
  pumpUntil([] { return Menu.seen && !FindWindowW(L"#32768", nullptr); });
  pumpFor(100);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(Menu.seen) << "no menu was opened";
  return Menu.items;
}

namespace {

std::int64_t TestClockSeconds = 0;

}  // namespace

void setTestClock(std::optional<std::int64_t> seconds) {
  TestClockSeconds = seconds.value_or(0);
  // The lambda can capture nothing if it is to become a plain function pointer, so it reads the
  // global. The plus sign makes that conversion, which lets nullptr stand as the other choice.
  setCalendarClockForTests(seconds ? +[] { return TestClockSeconds * 1000; } : nullptr);
}

// Text that says the clipboard could not be opened keeps that case apart from an empty clipboard.
// The data handle still belongs to the clipboard, so the text is copied and the handle is not
// freed.
std::string clipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(not opened)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::wstring clipboardUnicodeText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(not opened)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void emptyClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

int expectedDpi() {
  wchar_t value[16] = {};
  const DWORD length = GetEnvironmentVariableW(L"VANTELO_EXPECT_DPI", value, 16);
  // A length of 16 or more means that the value did not fit. That, a missing variable and a value
  // that is no positive number all give 96.
  const int dpi = length > 0 && length < 16 ? _wtoi(value) : 0;
  return dpi > 0 ? dpi : 96;
}

// MulDiv rounds to the nearest pixel: 15 at 144 DPI is 22.5 and becomes 23.
int scaledForTest(int pixelsAt96) { return MulDiv(pixelsAt96, expectedDpi(), 96); }

// The files, the host and the message answerer are set before the window is created, so that
// whatever it does while being created already meets them.
void MainWindowTest::SetUp() {
  // The program's manifest declares it aware of each monitor's DPI; this test program says so at run
  // time (the call fails harmlessly once the awareness is set).
  using SetAwareness = BOOL(WINAPI*)(HANDLE);
  const auto setAwareness = reinterpret_cast<SetAwareness>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (setAwareness) {
    setAwareness(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));  // per monitor, version 2
  } else {
    SetProcessDPIAware();
  }
  writeProgramFile("精灵数据.txt", TestCreatureFile);
  writeProgramFile("特别关注.txt", "霜角獾\r\n");
  setMapDataHost(testServerHost());
  // Message boxes are recorded and answered with OK. The function holds this fixture's address, so
  // TearDown has to take it away.
  setMessageAnswerer([this](std::string_view text, unsigned style) {
    messages_.push_back({std::string(text), style});
    return IDOK;
  });
  window_ = createMainWindow(GetModuleHandleW(nullptr));
  ASSERT_NE(window_, nullptr);
  // Shown only by the tests that look at painting: without a window manager, Wine waits about two
  // seconds for each shown window to be withdrawn when it is destroyed.
  pumpMessages();
}

// Also runs after a SetUp that failed or a test that destroyed the window, hence both checks. What
// outlives the window, such as waiting messages and ScanCentre, is cleared for the next test.
void MainWindowTest::TearDown() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  dropWaitingMessages();
  setMessageAnswerer({});
  releaseLastResponse();
  ScanCentre = {};
}

void MainWindowTest::showActive() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  pumpFor(200);
}

// Acts out a restart within one process: the files and the message answerer stay, and the window
// is new. Unlike SetUp it also restores the kept choices, once the window exists.
void MainWindowTest::startProgramAgain() {
  if (IsWindow(window_)) DestroyWindow(window_);
  dropWaitingMessages();
  window_ = createMainWindow(GetModuleHandleW(nullptr));
  ASSERT_NE(window_, nullptr);
  restoreKeptChoices();
}

void MainWindowTest::press(FormName button) {
  HWND control = controlWindow(button);
  ASSERT_NE(control, nullptr) << "no control " << gbkToUtf8(button.text());
  // Sent, not posted, so the click has been handled on return. It needs no cursor and works while
  // the window is hidden.
  SendMessageW(control, BM_CLICK, 0, 0);
}

void MainWindowTest::scan(std::string_view latitudeText, std::string_view longitudeText) {
  setControlText(LatitudeEdit, latitudeText);
  setControlText(LongitudeEdit, longitudeText);
  press(ScanButton);
}

std::vector<std::string> MainWindowTest::row(int index) const {
  std::vector<std::string> cells;
  for (int column = 0; column < 5; ++column) cells.push_back(cellText(ResultList, index, column));
  return cells;
}

// Sends the main window the notification the list would send when the mouse rests on a row, so no
// hovering is needed. The buffer starts with a marker text, which comes back if the window writes
// nothing.
std::string MainWindowTest::infoTip(int row) const {
  HWND list = controlWindow(ResultList);
  wchar_t buffer[1024] = L"(the list's own text)";
  NMLVGETINFOTIPW tip{};
  tip.hdr.hwndFrom = list;
  tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  tip.hdr.code = LVN_GETINFOTIPW;
  tip.pszText = buffer;
  tip.cchTextMax = 1024;
  tip.iItem = row;
  SendMessageW(window_, WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
  return fromWide(buffer);
}
