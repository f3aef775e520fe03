// Labels that never overlap: each label is offered a few places in order of preference and takes the
// first one that lies wholly inside the picture and overlaps neither a fixed obstacle nor a label placed
// before it; a label with no such place is dropped. Earlier labels therefore win, so callers hand them
// over in the order of their importance.
#pragma once

#include <optional>
#include <vector>

// A rectangle of pixels, right and bottom exclusive (as a Windows RECT).
struct LabelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

// True when the two boxes share at least one pixel; an empty box shares none.
bool boxesOverlap(const LabelBox& a, const LabelBox& b);

// True when `inner` lies wholly inside `outer`.
bool boxInside(const LabelBox& inner, const LabelBox& outer);

// One label: its possible places, the preferred one first.
struct LabelRequest {
  std::vector<LabelBox> places;
};

// The place each label takes (in the order of `labels`), or nothing for a dropped one.
std::vector<std::optional<LabelBox>> placeLabels(const std::vector<LabelRequest>& labels, const LabelBox& bounds,
                                                 const std::vector<LabelBox>& obstacles = {});

// The places around a dot at (x, y) of radius `radius` for a label of `width` x `height` pixels, `gap`
// pixels away from the dot: to the right, to the left, above and below, then at the four corners (upper
// right, lower right, upper left, lower left), in that order.
std::vector<LabelBox> placesAroundDot(int x, int y, int radius, int width, int height, int gap);
