// The radar's first place beside the main window: right, left, below, and else the least overlap,
// checked against every place of the work area (a brute-force search), on screens small and large and
// with the taskbar on either side.
#include "app/radar/radarPlacement.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

bool inside(const ScreenBox& inner, const ScreenBox& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The least overlap of a `width` x `height` rectangle with `main` over every place in `work`.
long long leastOverlap(const ScreenBox& main, int width, int height, const ScreenBox& work) {
  long long least = std::numeric_limits<long long>::max();
  for (int y = work.top; y + height <= work.bottom; ++y) {
    for (int x = work.left; x + width <= work.right; ++x) {
      const long long shared = sharedArea({x, y, x + width, y + height}, main);
      if (shared < least) least = shared;
    }
  }
  return least;
}

int widthOf(const ScreenBox& box) { return box.right - box.left; }
int heightOf(const ScreenBox& box) { return box.bottom - box.top; }

ScreenBox centred(const ScreenBox& work, int width, int height) {
  const int left = work.left + (widthOf(work) - width) / 2;
  const int top = work.top + (heightOf(work) - height) / 2;
  return {left, top, left + width, top + height};
}

enum class Side { Right, Left, Below, LeastOverlap };

struct PlaceCase {
  const char* what;
  ScreenBox work;
  ScreenBox main;
  int width, height, gap;
  Side side;
};

TEST(RadarPlacement, BesideWhereThereIsRoomElseWhereItOverlapsLeast) {
  // The main window of 96 DPI is 622 x 465 outside and the radar 396 x 399; at 144 DPI 930 x 694 and
  // 590 x 594, gaps of 8 and 12.
  const ScreenBox wide{0, 0, 1920, 1040}, small{0, 0, 1024, 738}, hd{0, 0, 1280, 994}, big{0, 0, 2560, 1400};
  const PlaceCase cases[] = {
      {"a wide screen, the main window centred", wide, centred(wide, 622, 465), 396, 399, 8, Side::Right},
      {"the main window near the right edge", wide, {1200, 100, 1822, 565}, 396, 399, 8, Side::Left},
      {"the main window at the top of a narrow, tall screen",
       {0, 0, 1000, 1900},
       {190, 40, 812, 505},
       396,
       399,
       8,
       Side::Below},
      {"a small screen", small, centred(small, 622, 465), 396, 399, 8, Side::LeastOverlap},
      {"1280 at 96 DPI", hd, centred(hd, 622, 465), 396, 399, 8, Side::LeastOverlap},
      {"1280 at 144 DPI", hd, centred(hd, 930, 694), 590, 594, 12, Side::LeastOverlap},
      {"2560 at 144 DPI", big, centred(big, 930, 694), 590, 594, 12, Side::Right},
      {"a taskbar on the left: the work area starts at 60",
       {60, 0, 1280, 1024},
       {300, 200, 922, 665},
       396,
       399,
       8,
       Side::LeastOverlap},
      {"a second monitor to the right", {1920, 0, 3840, 1040}, {2000, 100, 2622, 565}, 396, 399, 8, Side::Right},
      {"a monitor left of the primary one", {-1280, 0, 0, 1024}, {-700, 50, -78, 515}, 396, 399, 8, Side::Left},
      {"just room on the right", {0, 0, 1026, 768}, {0, 0, 622, 465}, 396, 399, 8, Side::Right},
      {"a pixel short on the right, room below", {0, 0, 1025, 880}, {0, 0, 622, 465}, 396, 399, 8, Side::Below},
      {"a radar larger than the screen", {0, 0, 300, 300}, {10, 10, 200, 200}, 396, 399, 8, Side::LeastOverlap},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenBox place = radarPlaceBeside(c.main, c.width, c.height, c.work, c.gap);
    EXPECT_EQ(widthOf(place), c.width);
    EXPECT_EQ(heightOf(place), c.height);
    const bool fits = c.width <= widthOf(c.work) && c.height <= heightOf(c.work);
    if (!fits) {
      EXPECT_EQ(place.left, c.work.left);
      EXPECT_EQ(place.top, c.work.top);
      continue;
    }
    EXPECT_TRUE(inside(place, c.work));
    switch (c.side) {
      case Side::Right:
        EXPECT_EQ(place.left, c.main.right + c.gap);
        EXPECT_EQ(place.top, c.main.top);
        break;
      case Side::Left:
        EXPECT_EQ(place.right, c.main.left - c.gap);
        EXPECT_EQ(place.top, c.main.top);
        break;
      case Side::Below:
        EXPECT_EQ(place.top, c.main.bottom + c.gap);
        EXPECT_EQ(place.left, c.main.left);
        break;
      case Side::LeastOverlap:
        EXPECT_GT(sharedArea(place, c.main), 0) << "no room beside: it overlaps";
        break;
    }
    EXPECT_EQ(sharedArea(place, c.main), leastOverlap(c.main, c.width, c.height, c.work));
  }
}

// Beside, the radar slides along the main window's edge as far as it must to stay on the work area.
TEST(RadarPlacement, BesideItSlidesAlongTheEdgeToStayOnTheWorkArea) {
  const ScreenBox work{0, 0, 1920, 1040};
  // A main window whose top lies low: the radar, taller than what is left below that top, goes up.
  const ScreenBox low{300, 800, 922, 1030};
  const ScreenBox place = radarPlaceBeside(low, 396, 399, work, 8);
  EXPECT_EQ(place.left, 930);
  EXPECT_EQ(place.bottom, 1040);
  // Above the work area's top (a window dragged half off the screen): down to the top.
  const ScreenBox high{300, -100, 922, 365};
  EXPECT_EQ(radarPlaceBeside(high, 396, 399, work, 8).top, 0);
}

}  // namespace
