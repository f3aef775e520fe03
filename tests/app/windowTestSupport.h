// Support for the window tests: the test map-data server, files in the test program's directory, the
// main window made and destroyed around each test, and the recording of message boxes.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/formNames.h"
#include "app/ui/menus.h"

// "localhost:PORT" of the fixture server (its port file is next to the test program).
std::string testServerHost();

// "localhost:PORT" of the fixture server's second listener, whose certificate no store trusts.
std::string untrustedServerHost();

// The raw path of the last map-data request that reached the fixture server.
std::string lastRequestPath();

// The number of map-data requests that have reached the fixture server since it started.
int mapDataRequestCount();

// The map-data requests that have reached the fixture server since it started, in order: the moments
// (seconds on the server's own clock) its head had arrived and its answer had gone, and its raw path.
struct LoggedRequest {
  double start = 0;
  double end = 0;
  std::string path;
};
std::vector<LoggedRequest> requestLog();

// Stores `bytes` as the reply named `name`: a scan whose latitude text is `name` gets it.
void writeReply(std::string_view name, std::string_view bytes);

// Writes or removes a file (GBK name) in the test program's directory.
void writeProgramFile(std::string_view name, std::string_view bytes);
void removeProgramFile(std::string_view name);

// A disappear time "yyyy-M-dd HH:mm:ss" as this locale's clock shows it: unchanged on a 24-hour
// locale, with the hour on the 12-hour clock (two digits, no marker) otherwise.
std::string onThisClock(std::string_view twentyFourHour);

// Dispatches the messages waiting in this thread's queue (WM_QUIT stays), as the program's message
// loop does.
void pumpMessages();
// Removes every message waiting for this thread undispatched: a destroyed window leaves WM_QUIT in the
// queue, which must not end the waits of the window made after it.
void dropWaitingMessages();

// Dispatches messages for `ms` milliseconds, so that input sent to the system arrives and is handled.
void pumpFor(int ms);

// Pumps until `done` or about five seconds have passed.
template <typename Condition>
bool pumpUntil(Condition done) {
  for (int wait = 0; wait < 250 && !done(); ++wait) {
    Sleep(20);
    pumpMessages();
  }
  return done();
}

// Dispatches messages one at a time as the program's loop does until `done`, looking after every
// message (so that a test stops right after what it waits for); false when it does not hold within
// `boundMs` (a hang, not a measurement) or the program is ending.
bool dispatchUntil(const std::function<bool()>& done, DWORD boundMs = 30000);

// The command among `items` (a menu as menuOf gives it) whose text is `text` (GBK), in submenus too;
// null when there is none.
const MenuItemView* findMenuItem(const std::vector<MenuItemView>& items, std::string_view text);

// Real input through the system's input queue: a key pressed and released (with Shift and Ctrl held
// around it as asked, typeKey of tools/wine/remoteWindow.h), and this thread's messages dispatched
// until the last release has been taken from the queue (however busy the machine), then a little more.
void pressKey(WORD key, bool shift = false, bool control = false);
// `clicks` clicks of the left (or right) button at a point of `window`'s client area.
void clickAt(HWND window, POINT point, int clicks, bool right = false);

// A popup menu as it was seen open: each item's text, whether it could be chosen and whether it was
// checked.
struct SeenMenuItem {
  std::string text;
  bool enabled;
  bool checked = false;
  friend bool operator==(const SeenMenuItem&, const SeenMenuItem&) = default;
};
// Opens a popup menu with `open` (real input), reads it while it is open, presses `keys` in it (Escape
// when none) and returns what it showed, once the menu has closed.
std::vector<SeenMenuItem> useMenu(const std::function<void()>& open, std::vector<WORD> keys);

// The program's calendar clock stands still at `seconds` since 1970 UTC until it is set again (nothing:
// the machine's clock again), so that texts of a time left can be compared whole.
void setTestClock(std::optional<std::int64_t> seconds);

// The clipboard read back: its CF_TEXT bytes and its CF_UNICODETEXT text ("(not opened)" when it could
// not be opened), and emptied.
std::string clipboardText();
std::wstring clipboardUnicodeText();
void emptyClipboard();

// The DPI the window tests run at: VANTELO_EXPECT_DPI, 96 when it is not set. The run sets the
// prefix's screen DPI to match.
int expectedDpi();
// A number of the 96-DPI layout at expectedDpi(), rounded as MulDiv rounds.
int scaledForTest(int pixelsAt96);

struct ShownMessage {
  std::string text;
  unsigned style;
};

// A fresh main window for every test, against the fixture server, with message boxes recorded.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the window and makes it the active one, as after start-up, so that keys go to it.
  void showActive();

  // The program as at its next start, with the settings as they are set now: the window (if still
  // there) destroyed, its waiting messages dropped, a new window made and the kept choices applied.
  void startProgramAgain();

  // Sends BM_CLICK to the button, as a click would; returns when its handler has returned.
  void press(FormName button);
  // Scans with the given edit texts.
  void scan(std::string_view latitudeText, std::string_view longitudeText = "-122.475876");

  std::vector<std::string> row(int index) const;

  // What the result list's info tip says of `row`, asked for as the list asks (before the pointer is
  // there).
  std::string infoTip(int row) const;

  HWND window_ = nullptr;
  std::vector<ShownMessage> messages_;
};

// The creature data file that every test starts with: IDs 1, 16 and 25.
inline constexpr std::string_view TestCreatureFile = "1----云纹貂\r\n16----霜角獾\r\n25----云纹鹬\r\n";

// A reply of three records, for IDs 16, 1 and 25 of the creature file above.
inline constexpr std::string_view ThreeRecords =
    R"({"records":[{"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)"
    R"({"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"},)"
    R"({"expiration_time":1469283743,"pokemonId":"25","latitude":37.82,"longitude":-122.49,"uid":"c"}]})";
