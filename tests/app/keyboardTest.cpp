// The window from the keyboard, with real key presses (SendInput) delivered by the program's own
// message handling: the focus at start, Tab and Shift+Tab in reading order, Enter pressing Scan in the
// coordinate boxes and starting a new line in the watch list, and Enter during a scan.
#include <windows.h>

#include <string>
#include <vector>

#include "app/radar/radarWindow.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "tools/wine/remoteWindow.h"

namespace {

constexpr FormName FocusableControls[] = {LatitudeEdit, LongitudeEdit, ScanButton,   UpButton,   DownButton,
                                          LeftButton,   RightButton,   CentreButton, ResultList, WatchListEdit};

// The form name of the control that has the focus ("" for none or another window).
std::string focusName() {
  HWND focus = GetFocus();
  for (const FormName& name : FocusableControls) {
    if (focus && controlWindow(name) == focus) return gbkToUtf8(name.text());
  }
  return focus ? "(another window)" : "(none)";
}

std::vector<std::string> utf8(std::initializer_list<FormName> names) {
  std::vector<std::string> converted;
  for (const FormName& name : names) converted.push_back(gbkToUtf8(name.text()));
  return converted;
}

// The main window shown and active, as after start-up; the keys go to it.
class Keyboard : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    showActive();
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
  EXPECT_EQ(focusName(), gbkToUtf8(LatitudeEdit.text()));
}

TEST_F(Keyboard, TabAndShiftTabFollowTheReadingOrder) {
  // Before the first scan the navigation buttons are disabled and skipped.
  EXPECT_EQ(tabs(5, false), utf8({LongitudeEdit, ScanButton, ResultList, WatchListEdit, LatitudeEdit}));

  writeReply("three", ThreeRecords);
  scan("three");
  ASSERT_EQ(rowCount(ResultList), 3);
  SetFocus(controlWindow(LatitudeEdit));
  EXPECT_EQ(tabs(10, false), utf8({LongitudeEdit, ScanButton, UpButton, LeftButton, CentreButton, RightButton,
                                   DownButton, ResultList, WatchListEdit, LatitudeEdit}));
  EXPECT_EQ(tabs(10, true), utf8({WatchListEdit, ResultList, DownButton, RightButton, CentreButton, LeftButton,
                                  UpButton, ScanButton, LongitudeEdit, LatitudeEdit}));
  // Tab into a coordinate box selects its text, so that typing replaces it.
  DWORD start = 1, end = 0;
  SendMessageW(controlWindow(LatitudeEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(controlText(LatitudeEdit).size()));
  // Tab typed nothing into the watch list on its way through.
  EXPECT_EQ(controlText(WatchListEdit), "霜角獾\r\n");
}

TEST_F(Keyboard, ArrowKeysMoveTheSelectionInsideTheList) {
  writeReply("three", ThreeRecords);
  scan("three");
  SetFocus(controlWindow(ResultList));
  pressKey(VK_HOME);
  EXPECT_EQ(selectedRow(ResultList), 0);
  pressKey(VK_DOWN);
  pressKey(VK_DOWN);
  EXPECT_EQ(selectedRow(ResultList), 2);
  pressKey(VK_UP);
  EXPECT_EQ(selectedRow(ResultList), 1);
  EXPECT_EQ(focusName(), gbkToUtf8(ResultList.text()));
}

TEST_F(Keyboard, EnterInACoordinateBoxPressesScan) {
  writeReply("three", ThreeRecords);
  for (const FormName& box : {LatitudeEdit, LongitudeEdit}) {
    SCOPED_TRACE(gbkToUtf8(box.text()));
    deleteAllRows(ResultList);
    setControlText(LatitudeEdit, "three");
    setControlText(LongitudeEdit, box == LatitudeEdit ? "-122.1" : "-122.2");
    SetFocus(controlWindow(box));
    pressKey(VK_RETURN);
    EXPECT_EQ(rowCount(ResultList), 3);
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
    EXPECT_EQ(lastRequestPath(), box == LatitudeEdit ? "/map/data/three/-122.1" : "/map/data/three/-122.2");
    // The box keeps the focus and its text.
    EXPECT_EQ(focusName(), gbkToUtf8(box.text()));
    EXPECT_EQ(controlText(LatitudeEdit), "three");
  }
}

TEST_F(Keyboard, ScanPressedFromTheKeyboardKeepsTheFocus) {
  writeReply("three", ThreeRecords);
  setControlText(LatitudeEdit, "three");
  SetFocus(controlWindow(ScanButton));
  // Space presses the focused button; the scan disables it meanwhile, and the focus comes back.
  pressKey(VK_SPACE);
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(focusName(), gbkToUtf8(ScanButton.text()));
  deleteAllRows(ResultList);
  pressKey(VK_RETURN);
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(focusName(), gbkToUtf8(ScanButton.text()));
}

TEST_F(Keyboard, EnterOnAFocusedArrowPressesTheArrowNotScan) {
  writeReply("three", ThreeRecords);
  scan("marker");  // enables the arrows; the server's last path is now this scan's
  setControlText(LatitudeEdit, "three");
  SetFocus(controlWindow(UpButton));
  pressKey(VK_RETURN);
  // Scan would have asked for "three"; the arrow steps from the last scan's centre instead.
  EXPECT_NE(lastRequestPath(), "/map/data/three/-122.475876");
  EXPECT_EQ(focusName(), gbkToUtf8(UpButton.text()));
}

TEST_F(Keyboard, EnterInTheWatchListStartsANewLine) {
  HWND watchList = controlWindow(WatchListEdit);
  SetFocus(watchList);
  SendMessageW(watchList, EM_SETSEL, 3, 3);  // after "霜角獾"
  const std::string statusBefore = controlText(StatusLabel);
  pressKey(VK_RETURN);
  pressKey('A');
  EXPECT_EQ(controlText(WatchListEdit), "霜角獾\r\na\r\n");
  EXPECT_EQ(controlText(StatusLabel), statusBefore);  // no scan
  EXPECT_EQ(rowCount(ResultList), 0);
  // Escape, which would close a dialog from a multi-line box, leaves the window open.
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_EQ(focusName(), gbkToUtf8(WatchListEdit.text()));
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
  if (During.asked || !During.window || controlText(StatusLabel) != ScanStartedText) return;
  if (During.startedAt == 0) During.startedAt = GetTickCount64();
  if (GetTickCount64() - During.startedAt < 400) return;
  During.asked = true;
  setControlText(LatitudeEdit, "second");
  if (During.byKey) {
    typeKey(VK_RETURN);
  } else {
    HWND scanButton = controlWindow(ScanButton);
    SendMessageW(During.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(scanButton), BN_CLICKED),
                 reinterpret_cast<LPARAM>(scanButton));
  }
}

TEST_F(Keyboard, NoSecondScanStartsDuringAScan) {
  writeReply("three", ThreeRecords);
  writeReply("second", "");
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Enter" : "a click command");
    SetFocus(controlWindow(LatitudeEdit));
    During = {window_, byKey, 0, false};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, askForASecondScan);
    scan("hold2-three");
    pumpFor(300);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(During.asked);
    EXPECT_EQ(lastRequestPath(), "/map/data/hold2-three/-122.475876");
    EXPECT_EQ(rowCount(ResultList), 3);
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
  }
  // Between scans the same Enter scans.
  SetFocus(controlWindow(LatitudeEdit));
  pressKey(VK_RETURN);
  EXPECT_EQ(lastRequestPath(), "/map/data/second/-122.475876");
  EXPECT_EQ(rowCount(ResultList), 0);
}

TEST_F(Keyboard, F2OpensAndClosesTheRadarWhereverTheFocusIs) {
  ASSERT_FALSE(radarOpen());
  pressKey(VK_F2);
  EXPECT_TRUE(radarOpen());
  // The radar opens beside the window without taking the keyboard from it.
  EXPECT_EQ(focusName(), gbkToUtf8(LatitudeEdit.text()));
  pressKey(VK_F2);
  EXPECT_FALSE(radarOpen());

  // From the result list, and from the radar itself once the user has clicked into it.
  SetFocus(controlWindow(ResultList));
  pressKey(VK_F2);
  EXPECT_TRUE(radarOpen());
  SetForegroundWindow(radarWindow());
  SetFocus(radarWindow());
  pumpFor(100);
  ASSERT_EQ(GetFocus(), radarWindow());
  pressKey(VK_F2);
  EXPECT_FALSE(radarOpen());
}

}  // namespace
