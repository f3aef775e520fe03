// The window from the keyboard, with real key presses (SendInput) delivered by the program's own
// message handling: the focus at start, Tab and Shift+Tab in reading order, Enter pressing Scan in the
// coordinate boxes and starting a new line in the watch list, and Enter during a scan.
#include <windows.h>

#include <string>
#include <vector>

#include "app/controls.h"
#include "app/scanTexts.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

constexpr std::string_view ThreeRecords =
    R"({"pokemons":[{"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)"
    R"({"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"},)"
    R"({"expiration_time":1469283743,"pokemonId":"25","latitude":37.82,"longitude":-122.49,"uid":"c"}]})";

constexpr const char* FocusableControls[] = {"编辑框1", "编辑框2", "按钮1", "按钮2",       "按钮3",
                                             "按钮4",   "按钮5",   "按钮6", "超级列表框1", "编辑框3"};

// Dispatches messages for `ms` milliseconds, so that input sent to the system arrives and is handled.
void pumpFor(int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages();
  }
}

void sendKey(WORD key, bool shift) {
  std::vector<INPUT> inputs;
  auto add = [&inputs](WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  if (shift) add(VK_SHIFT, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A key pressed and released, and its messages handled.
void pressKey(WORD key, bool shift = false) {
  sendKey(key, shift);
  pumpFor(150);
}

// The form name of the control that has the focus ("" for none or another window).
std::string focusName() {
  HWND focus = GetFocus();
  for (const char* name : FocusableControls) {
    if (focus && controlWindow(name) == focus) return gbkToUtf8(name);
  }
  return focus ? "(another window)" : "(none)";
}

std::vector<std::string> utf8(std::initializer_list<const char*> names) {
  std::vector<std::string> converted;
  for (const char* name : names) converted.push_back(gbkToUtf8(name));
  return converted;
}

// The main window shown and active, as after start-up; the keys go to it.
class Keyboard : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    pumpFor(200);
  }

  // The focus after each of `count` presses of Tab (or Shift+Tab).
  std::vector<std::string> tabs(int count, bool shift) {
    std::vector<std::string> visited;
    for (int k = 0; k < count; ++k) {
      pressKey(VK_TAB, shift);
      visited.push_back(focusName());
    }
    return visited;
  }
};

TEST_F(Keyboard, TheLatitudeBoxHasTheFocusAtStart) {
  ASSERT_EQ(GetActiveWindow(), window_);
  EXPECT_EQ(focusName(), gbkToUtf8("编辑框1"));
}

TEST_F(Keyboard, TabAndShiftTabFollowTheReadingOrder) {
  // Before the first scan the navigation buttons are disabled and skipped.
  EXPECT_EQ(tabs(5, false), utf8({"编辑框2", "按钮1", "超级列表框1", "编辑框3", "编辑框1"}));

  writeReply("three", ThreeRecords);
  scan("three");
  ASSERT_EQ(rowCount("超级列表框1"), 3);
  SetFocus(controlWindow("编辑框1"));
  EXPECT_EQ(tabs(10, false), utf8({"编辑框2", "按钮1", "按钮2", "按钮4", "按钮6", "按钮5", "按钮3", "超级列表框1",
                                   "编辑框3", "编辑框1"}));
  EXPECT_EQ(tabs(10, true), utf8({"编辑框3", "超级列表框1", "按钮3", "按钮5", "按钮6", "按钮4", "按钮2", "按钮1",
                                  "编辑框2", "编辑框1"}));
  // Tab into a coordinate box selects its text, so that typing replaces it.
  DWORD start = 1, end = 0;
  SendMessageW(controlWindow("编辑框1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(controlText("编辑框1").size()));
  // Tab typed nothing into the watch list on its way through.
  EXPECT_EQ(controlText("编辑框3"), "霜角獾\r\n");
}

TEST_F(Keyboard, ArrowKeysMoveTheSelectionInsideTheList) {
  writeReply("three", ThreeRecords);
  scan("three");
  SetFocus(controlWindow("超级列表框1"));
  pressKey(VK_HOME);
  EXPECT_EQ(selectedRow("超级列表框1"), 0);
  pressKey(VK_DOWN);
  pressKey(VK_DOWN);
  EXPECT_EQ(selectedRow("超级列表框1"), 2);
  pressKey(VK_UP);
  EXPECT_EQ(selectedRow("超级列表框1"), 1);
  EXPECT_EQ(focusName(), gbkToUtf8("超级列表框1"));
}

TEST_F(Keyboard, EnterInACoordinateBoxPressesScan) {
  writeReply("three", ThreeRecords);
  for (const char* box : {"编辑框1", "编辑框2"}) {
    SCOPED_TRACE(gbkToUtf8(box));
    deleteAllRows("超级列表框1");
    setControlText("编辑框1", "three");
    setControlText("编辑框2", box == std::string_view("编辑框1") ? "-122.1" : "-122.2");
    SetFocus(controlWindow(box));
    pressKey(VK_RETURN);
    EXPECT_EQ(rowCount("超级列表框1"), 3);
    EXPECT_EQ(gbkToUtf8(controlText("标签1")), gbkToUtf8(scanFinishedText(3)));
    EXPECT_EQ(lastRequestPath(),
              box == std::string_view("编辑框1") ? "/map/data/three/-122.1" : "/map/data/three/-122.2");
    // The box keeps the focus and its text.
    EXPECT_EQ(focusName(), gbkToUtf8(box));
    EXPECT_EQ(controlText("编辑框1"), "three");
  }
}

TEST_F(Keyboard, ScanPressedFromTheKeyboardKeepsTheFocus) {
  writeReply("three", ThreeRecords);
  setControlText("编辑框1", "three");
  SetFocus(controlWindow("按钮1"));
  // Space presses the focused button; the scan disables it meanwhile, and the focus comes back.
  pressKey(VK_SPACE);
  EXPECT_EQ(rowCount("超级列表框1"), 3);
  EXPECT_EQ(focusName(), gbkToUtf8("按钮1"));
  deleteAllRows("超级列表框1");
  pressKey(VK_RETURN);
  EXPECT_EQ(rowCount("超级列表框1"), 3);
  EXPECT_EQ(focusName(), gbkToUtf8("按钮1"));
}

TEST_F(Keyboard, EnterInTheWatchListStartsANewLine) {
  HWND watchList = controlWindow("编辑框3");
  SetFocus(watchList);
  SendMessageW(watchList, EM_SETSEL, 3, 3);  // after "霜角獾"
  const std::string statusBefore = controlText("标签1");
  pressKey(VK_RETURN);
  pressKey('A');
  EXPECT_EQ(controlText("编辑框3"), "霜角獾\r\na\r\n");
  EXPECT_EQ(controlText("标签1"), statusBefore);  // no scan
  EXPECT_EQ(rowCount("超级列表框1"), 0);
  // Escape, which would close a dialog from a multi-line box, leaves the window open.
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_EQ(focusName(), gbkToUtf8("编辑框3"));
}

// During a scan: once the worker has read the boxes, the latitude box gets the text of another reply
// and a second scan is asked for; no request for it may reach the server.
struct DuringScan {
  HWND window = nullptr;
  bool byKey = false;
  ULONGLONG startedAt = 0;
  bool asked = false;
};
DuringScan During;

void CALLBACK askForASecondScan(HWND, UINT, UINT_PTR, DWORD) {
  if (During.asked || !During.window || controlText("标签1") != ScanStartedText) return;
  if (During.startedAt == 0) During.startedAt = GetTickCount64();
  if (GetTickCount64() - During.startedAt < 400) return;
  During.asked = true;
  setControlText("编辑框1", "second");
  if (During.byKey) {
    sendKey(VK_RETURN, false);
  } else {
    HWND scanButton = controlWindow("按钮1");
    SendMessageW(During.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(scanButton), BN_CLICKED),
                 reinterpret_cast<LPARAM>(scanButton));
  }
}

TEST_F(Keyboard, NoSecondScanStartsDuringAScan) {
  writeReply("three", ThreeRecords);
  writeReply("second", "");
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Enter" : "a click command");
    SetFocus(controlWindow("编辑框1"));
    During = {window_, byKey, 0, false};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, askForASecondScan);
    scan("hold2-three");
    pumpFor(300);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(During.asked);
    EXPECT_EQ(lastRequestPath(), "/map/data/hold2-three/-122.475876");
    EXPECT_EQ(rowCount("超级列表框1"), 3);
    EXPECT_EQ(gbkToUtf8(controlText("标签1")), gbkToUtf8(scanFinishedText(3)));
  }
  // Between scans the same Enter scans.
  SetFocus(controlWindow("编辑框1"));
  pressKey(VK_RETURN);
  EXPECT_EQ(lastRequestPath(), "/map/data/second/-122.475876");
  EXPECT_EQ(rowCount("超级列表框1"), 0);
}

}  // namespace
