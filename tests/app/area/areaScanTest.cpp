// The area scan in a real window against the fixture server: nine points asked one at a time, one
// dropped and one answered 429 with Retry-After, neighbours reporting the same creatures; the paths
// and the pauses as the server saw them, the merged rows, the status texts, one unknown-ID box; a stop
// by Esc; a centre that is not a number; the window closed during an area.
#include <windows.h>

#include <string>
#include <vector>

#include "app/area/areaScan.h"
#include "app/area/areaTexts.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

using AreaScan = MainWindowTest;

// One record of a reply.
std::string record(const char* id, const char* latitude, const char* longitude, long long expiration) {
  return std::string(R"({"expiration_time":)") + std::to_string(expiration) + R"(,"pokemonId":")" + id +
         R"(","latitude":)" + latitude + R"(,"longitude":)" + longitude + R"(,"uid":"u"},)";
}

constexpr long long T = 1469283623;

// The fixture server answers by latitude: the three points of a row of the area share a reply, so
// every creature of a row is reported by its neighbours again. 99 is an ID the creature file lacks.
void writeAreaReplies() {
  writeReply("10", "{\"records\":[" + record("16", "10.001", "20.001", T) + record("1", "10.002", "20.002", T + 60) +
                       record("99", "9.982", "20", T) + "]}");
  writeReply("10.02", "{\"records\":[" + record("1", "10.002", "20.002", T + 60) +
                          record("25", "10.021", "20", T + 120) + record("25", "10.022", "20", T + 120) + "]}");
  writeReply("9.98", "{\"records\":[" + record("99", "9.981", "20", T) + "]}");
  // The point north of the centre is asked too often (429, wait 2 s); the one east of it is dropped.
  writeReply("too-many", "none 429 2\n");
  writeReply("routes", "10.02/20 seq-too-many\n10/20.02 drop\n");
}

int requestsNow() { return static_cast<int>(requestLog().size()); }

// What the status line said while the area ran, seen from a timer inside its waits.
std::vector<std::string> StatusSeen;
HWND EscapeTo = nullptr;

void CALLBACK watchStatus(HWND, UINT, UINT_PTR, DWORD) {
  const std::string text = controlText(StatusLabel);
  if (StatusSeen.empty() || StatusSeen.back() != text) StatusSeen.push_back(text);
  // Once two points have answered, Esc stops the area: a real key through the input queue.
  if (EscapeTo && lastAreaRun() && lastAreaRun()->answered() >= 2) {
    EscapeTo = nullptr;
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
  }
}

TEST_F(AreaScan, NinePointsPacedMergedAndSummed) {
  writeAreaReplies();
  const int before = requestsNow();
  setControlText(LatitudeEdit, "10");
  setControlText(LongitudeEdit, "20");
  StatusSeen.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, watchStatus);
  runAreaScan(3);
  KillTimer(nullptr, timer);

  // The wait the 429 asked for was shown while it lasted.
  bool waitShown = false;
  for (const std::string& seen : StatusSeen) waitShown = waitShown || seen == areaProgressText({4, 9, 5, 2});
  EXPECT_TRUE(waitShown);

  // The requests, one per point, from the centre outward, clockwise from the north-west corner.
  const std::vector<LoggedRequest> log = requestLog();
  ASSERT_EQ(static_cast<int>(log.size()) - before, 9);
  const char* paths[] = {"/map/data/10/20",       "/map/data/10.02/19.98", "/map/data/10.02/20",
                         "/map/data/10.02/20.02", "/map/data/10/20.02",    "/map/data/9.98/20.02",
                         "/map/data/9.98/20",     "/map/data/9.98/19.98",  "/map/data/10/19.98"};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(log[before + k].path, paths[k]) << k;
  // Never two at once, and a second at least between the end of one and the start of the next, as
  // the server's own clock saw them; two after the reply that asked for it.
  for (int k = 1; k < 9; ++k) {
    const LoggedRequest& previous = log[before + k - 1];
    const LoggedRequest& next = log[before + k];
    EXPECT_GE(next.start - previous.end, k == 3 ? 2.0 : 1.0) << next.path;
  }

  // Each creature once, in the order the points were asked; the same ID elsewhere kept.
  ASSERT_EQ(rowCount(ResultList), 6);
  const std::vector<std::vector<std::string>> expected = {
      {"16", "霜角獾", "10.001", "20.001"}, {"1", "云纹貂", "10.002", "20.002"}, {"99", "99", "9.982", "20"},
      {"25", "云纹鹬", "10.021", "20"},     {"25", "云纹鹬", "10.022", "20"},    {"99", "99", "9.981", "20"}};
  for (int k = 0; k < 6; ++k) {
    std::vector<std::string> cells = row(k);
    cells.resize(4);
    EXPECT_EQ(cells, expected[static_cast<std::size_t>(k)]) << k;
  }
  // The box about an unknown ID once for the whole area, though two points brought unknown IDs.
  EXPECT_EQ(messages_.size(), 1u);
  // The one-point summary for the merged count, the unknown IDs, and the points that failed.
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)),
            gbkToUtf8(scanFinishedText(6) + unknownIdsText(2) + "（9个点中2个失败）"));
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
  ASSERT_NE(lastAreaRun(), nullptr);
  EXPECT_EQ(lastAreaRun()->failed(), 2);
  EXPECT_FALSE(scanRunning());
  // The arrows step from the area's centre.
  EXPECT_EQ(ScanCentre.latitude, 10);
}

// Ctrl+F5 scans an area of the size chosen last (5×5 here); Esc stops it.
TEST_F(AreaScan, CtrlF5StartsTheLastSizeAndEscStopsItAfterTheRequestInFlight) {
  writeAreaReplies();
  writeReply("routes", "");
  showActive();
  const int before = requestsNow();
  setControlText(LatitudeEdit, "10");
  setControlText(LongitudeEdit, "20");
  setLastAreaSide(5);
  StatusSeen.clear();
  EscapeTo = window_;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, watchStatus);
  pressKey(VK_F5, false, true);  // the area runs inside the key's handling, Esc comes from the timer
  ASSERT_TRUE(pumpUntil([] { return !areaScanRunning(); }));
  KillTimer(nullptr, timer);
  EXPECT_EQ(lastAreaSide(), 5);

  const int asked = requestsNow() - before;
  EXPECT_GE(asked, 2);
  EXPECT_LE(asked, 3);
  ASSERT_NE(lastAreaRun(), nullptr);
  EXPECT_TRUE(lastAreaRun()->stoppedEarly());
  EXPECT_EQ(lastAreaRun()->answered(), asked);
  // The rows of the points that answered stay.
  EXPECT_GE(rowCount(ResultList), 4);
  const std::string status = controlText(StatusLabel);
  EXPECT_NE(status.find("（区域扫描已停止，25个点中扫描了" + std::to_string(asked) + "个）"), std::string::npos)
      << gbkToUtf8(status);
  // While it ran, the status line counted the points.
  // (The timer samples it: on a busy machine the first point may have answered before the first
  // sample, which then shows the second point's text.)
  ASSERT_FALSE(StatusSeen.empty());
  const std::string first = StatusSeen.front();
  EXPECT_TRUE(first == areaProgressText({1, 25, 0, 0}) || first.rfind("区域扫描 2/25 …", 0) == 0)
      << gbkToUtf8(first);
  bool sawSecond = false;
  for (const std::string& seen : StatusSeen) sawSecond = sawSecond || seen.rfind("区域扫描 2/25 …", 0) == 0;
  EXPECT_TRUE(sawSecond);
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
}

TEST_F(AreaScan, ACentreThatIsNotANumberIsRefused) {
  const int before = requestsNow();
  setControlText(LatitudeEdit, "abc");
  setControlText(LongitudeEdit, "20");
  runAreaScan(3);
  EXPECT_EQ(requestsNow(), before);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(areaNotANumberText("纬度", "abc")));
  EXPECT_TRUE(controlEnabled(ScanButton));
}

TEST_F(AreaScan, TheMenusOfferBothSizesAndTheStop) {
  setLastAreaSide(3);
  for (MenuPlace place : {MenuPlace::SystemMenu, MenuPlace::ResultList}) {
    bool found = false;
    for (const MenuItemView& item : menuOf(place)) {
      if (item.kind != MenuItemView::Kind::Submenu || item.text != AreaMenuText) continue;
      found = true;
      ASSERT_EQ(item.submenu.size(), 4u);
      EXPECT_EQ(item.submenu[0].text, "3×3");
      EXPECT_TRUE(item.submenu[0].checked);
      EXPECT_EQ(item.submenu[1].text, "5×5");
      EXPECT_EQ(item.submenu[3].text, std::string(StopAreaText) + "\tEsc");
      EXPECT_FALSE(item.submenu[3].enabled);
    }
    EXPECT_TRUE(found);
  }
}

HWND ClosingWindow = nullptr;

void CALLBACK closeDuringTheArea(HWND, UINT, UINT_PTR, DWORD) {
  if (ClosingWindow && lastAreaRun() && lastAreaRun()->answered() >= 1) {
    PostMessageW(ClosingWindow, WM_CLOSE, 0, 0);
    ClosingWindow = nullptr;
  }
}

TEST_F(AreaScan, ClosingTheWindowEndsTheAreaAtOnce) {
  writeAreaReplies();
  writeReply("routes", "");
  const int before = requestsNow();
  setControlText(LatitudeEdit, "10");
  setControlText(LongitudeEdit, "20");
  ClosingWindow = window_;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, closeDuringTheArea);
  runAreaScan(5);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_FALSE(areaScanRunning());
  EXPECT_FALSE(scanRunning());
  // No point was asked after the close (the one in flight, if any, at most).
  EXPECT_LE(requestsNow() - before, 2);
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
