// Where the radar opens on the real screen of the run: on the main window's monitor, inside its work
// area, beside the main window where there is room (right, else left, else below), else with the least
// overlap that any place of the work area allows (searched pixel by pixel). The runs on a small and a
// large screen at 96 and 144 DPI say which of the two they must see (VANTELO_EXPECT_RADAR_PLACE:
// "beside" or "overlap"); a kept place of the settings file wins (tests/app/settings/keptChoicesTest.cpp).
#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>

#include "app/radar/radarWindow.h"
#include "app/ui/dpiScale.h"
#include "tests/app/windowTestSupport.h"

namespace {

long long shared(const RECT& a, const RECT& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

std::wstring expectedPlace() {
  wchar_t value[16] = {};
  const DWORD length = GetEnvironmentVariableW(L"VANTELO_EXPECT_RADAR_PLACE", value, 16);
  return length > 0 && length < 16 ? value : L"";
}

class RadarPlacement : public MainWindowTest {};

TEST_F(RadarPlacement, BesideTheMainWindowWhereThereIsRoomElseOverlappingLeast) {
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  openRadar();
  ASSERT_TRUE(radarOpen());
  pumpMessages();
  RECT main{}, radar{};
  GetWindowRect(window_, &main);
  GetWindowRect(radarWindow(), &radar);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  const int width = radar.right - radar.left, height = radar.bottom - radar.top;
  const int gap = scaleForDpi(8, expectedDpi());
  SCOPED_TRACE(testing::Message() << "screen " << GetSystemMetrics(SM_CXSCREEN) << "x" << GetSystemMetrics(SM_CYSCREEN)
                                  << ", work " << work.left << "," << work.top << "-" << work.right << ","
                                  << work.bottom << ", main " << main.left << "," << main.top << "-" << main.right
                                  << "," << main.bottom << ", radar " << radar.left << "," << radar.top << " " << width
                                  << "x" << height);
  EXPECT_GE(radar.left, work.left);
  EXPECT_GE(radar.top, work.top);
  EXPECT_LE(radar.right, work.right);
  EXPECT_LE(radar.bottom, work.bottom);

  const bool roomRight = main.right + gap + width <= work.right;
  const bool roomLeft = main.left - gap - width >= work.left;
  const bool roomBelow = main.bottom + gap + height <= work.bottom;
  if (roomRight) {
    EXPECT_EQ(radar.left, main.right + gap);
  } else if (roomLeft) {
    EXPECT_EQ(radar.right, main.left - gap);
  } else if (roomBelow) {
    EXPECT_EQ(radar.top, main.bottom + gap);
  }
  if (roomRight || roomLeft) {
    EXPECT_EQ(radar.top, std::max(work.top, std::min(main.top, work.bottom - height)));
  }
  if (roomRight || roomLeft || roomBelow) {
    EXPECT_EQ(shared(radar, main), 0);
  } else {
    long long least = std::numeric_limits<long long>::max();
    for (int y = work.top; y + height <= work.bottom; ++y) {
      for (int x = work.left; x + width <= work.right; ++x) {
        least = std::min(least, shared({x, y, x + width, y + height}, main));
      }
    }
    EXPECT_EQ(shared(radar, main), least);
  }
  const std::wstring expected = expectedPlace();
  if (expected == L"beside") {
    EXPECT_TRUE(roomRight || roomLeft || roomBelow) << "this screen has room beside";
  }
  if (expected == L"overlap") {
    EXPECT_FALSE(roomRight || roomLeft || roomBelow) << "this screen has no room beside";
  }
}

}  // namespace
