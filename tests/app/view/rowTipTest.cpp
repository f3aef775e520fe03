// The row tip with the real pointer: moved onto a row with real input, the program's own tip shows the
// row's time left, distance and direction (the text of the list's info tip), follows the pointer to
// another row, counts down, and goes when the pointer leaves the rows; a row whose info tip the list
// shows itself is left to the list. The suite runs again at 144 DPI.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/radar/resultRowFacts.h"
#include "app/ui/controls.h"
#include "app/view/rowTip.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

// Twelve and a half minutes before the first of ThreeRecords goes; the others go a minute apart after it.
constexpr std::int64_t Now = 1469283623 - 750;

// Moves the pointer to a point of `window`'s client area, as the mouse would (SendInput).
void movePointer(HWND window, POINT point) {
  ClientToScreen(window, &point);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
  pumpFor(50);
}

POINT rowCentre(int row) {
  RECT rect{};
  rect.left = LVIR_LABEL;
  SendMessageW(controlWindow(ResultList), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool tipShows() { return rowTipWindow() && IsWindowVisible(rowTipWindow()); }

// The tip's text, read from the tooltip as any program could.
std::string tipText() {
  wchar_t text[512] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = controlWindow(ResultList);
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(rowTipWindow(), TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return fromWide(text);
}

class RowTip : public MainWindowTest {
 protected:
  void SetUp() override {
    fixClockForTests(Now);
    MainWindowTest::SetUp();
    showActive();
    writeReply("three", ThreeRecords);
    scan("three");
    ASSERT_EQ(rowCount(ResultList), 3);
    // Away from the list, wherever an earlier test left the pointer.
    movePointer(window_, {2, 2});
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    fixClockForTests(std::nullopt);
  }

  // What the list's info tip says of `row` (asked for as the list asks, before the pointer is there).
  std::string infoTip(int row) {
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
};

TEST_F(RowTip, ThePointerOnARowShowsItsTipWhichFollowsTheRowsAndGoesOffThem) {
  const std::string first = infoTip(0), third = infoTip(2);
  ASSERT_EQ(gbkToUtf8(first.substr(0, std::string("还剩 12分30秒").size())), gbkToUtf8("还剩 12分30秒"));
  HWND list = controlWindow(ResultList);
  EXPECT_FALSE(tipShows());
  movePointer(list, rowCentre(0));
  ASSERT_TRUE(pumpUntil(tipShows)) << "no tip on hover";
  EXPECT_EQ(gbkToUtf8(tipText()), gbkToUtf8(first));
  // Below the pointer, not over the row it tells of.
  RECT place{};
  GetWindowRect(rowTipWindow(), &place);
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_GT(place.top, pointer.y);

  movePointer(list, rowCentre(2));
  EXPECT_TRUE(pumpUntil([&] { return tipShows() && tipText() == third; })) << gbkToUtf8(tipText());

  // It counts down while it shows.
  fixClockForTests(Now + 60);
  EXPECT_TRUE(pumpUntil([&] { return tipText().rfind("还剩 13分30秒", 0) == 0; })) << gbkToUtf8(tipText());

  // Below the last row: no row, no tip.
  POINT below = rowCentre(2);
  below.y += 3 * (rowCentre(1).y - rowCentre(0).y);
  movePointer(list, below);
  EXPECT_TRUE(pumpUntil([] { return !tipShows(); }));
  // Out of the list.
  movePointer(list, rowCentre(1));
  ASSERT_TRUE(pumpUntil(tipShows));
  movePointer(window_, {2, 2});
  EXPECT_TRUE(pumpUntil([] { return !tipShows(); }));
}

TEST_F(RowTip, AClickOrTheListsOwnInfoTipLeaveTheRowAlone) {
  HWND list = controlWindow(ResultList);
  movePointer(list, rowCentre(1));
  ASSERT_TRUE(pumpUntil(tipShows));
  // The list asks for the row's info tip, as a list view that shows its own does: this one goes.
  infoTip(1);
  EXPECT_FALSE(tipShows());
  pumpFor(1500);
  EXPECT_FALSE(tipShows()) << "back over the list's own tip";
  // Another row is this tip's again; a click there sends it away.
  movePointer(list, rowCentre(0));
  ASSERT_TRUE(pumpUntil(tipShows));
  clickAt(list, rowCentre(0), 1);
  EXPECT_FALSE(tipShows());
  pumpFor(1500);
  EXPECT_FALSE(tipShows());
}

}  // namespace
