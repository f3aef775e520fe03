// The radar's first place: beside, else where it overlaps least.
#include "app/radar/radarPlacement.h"

#include <algorithm>
#include <array>

long long sharedArea(const ScreenBox& a, const ScreenBox& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

ScreenBox radarPlaceBeside(const ScreenBox& main, int width, int height, const ScreenBox& work, int gap) {
  // A left or top edge moved as far as it must to keep the radar inside the work area; the work area's
  // top left corner for a radar that is larger.
  const auto insideX = [&](int left) { return std::max(work.left, std::min(left, work.right - width)); };
  const auto insideY = [&](int top) { return std::max(work.top, std::min(top, work.bottom - height)); };
  const auto at = [&](int left, int top) { return ScreenBox{left, top, left + width, top + height}; };

  const int right = main.right + gap;
  if (right >= work.left && right + width <= work.right) return at(right, insideY(main.top));
  const int left = main.left - gap - width;
  if (left >= work.left && left + width <= work.right) return at(left, insideY(main.top));
  const int below = main.bottom + gap;
  if (below >= work.top && below + height <= work.bottom) return at(insideX(main.left), below);

  // The overlap is the product of the overlaps along the two axes, and each of those, as the radar slides
  // along its axis, rises, stays and falls again: the least lies at an end of the work area, and the places
  // beside come first so that a tie keeps the radar next to the main window.
  const std::array<int, 4> lefts = {insideX(right), insideX(left), work.left, insideX(work.right - width)};
  const std::array<int, 5> tops = {insideY(main.top), insideY(below), insideY(main.top - gap - height), work.top,
                                   insideY(work.bottom - height)};
  ScreenBox best = at(lefts[0], tops[0]);
  long long least = sharedArea(best, main);
  for (int x : lefts) {
    for (int y : tops) {
      const ScreenBox place = at(x, y);
      const long long shared = sharedArea(place, main);
      if (shared < least) {
        least = shared;
        best = place;
      }
    }
  }
  return best;
}
