// Label placement: first fit in order, against the obstacles and the labels already placed.
#include "app/radar/labelPlacement.h"

bool boxesOverlap(const LabelBox& a, const LabelBox& b) {
  if (a.left >= a.right || a.top >= a.bottom || b.left >= b.right || b.top >= b.bottom) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool boxInside(const LabelBox& inner, const LabelBox& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::vector<std::optional<LabelBox>> placeLabels(const std::vector<LabelRequest>& labels, const LabelBox& bounds,
                                                 const std::vector<LabelBox>& obstacles) {
  std::vector<std::optional<LabelBox>> placed;
  placed.reserve(labels.size());
  std::vector<LabelBox> taken = obstacles;
  for (const LabelRequest& label : labels) {
    std::optional<LabelBox> chosen;
    for (const LabelBox& place : label.places) {
      if (!boxInside(place, bounds)) continue;
      bool free = true;
      for (const LabelBox& other : taken) {
        if (boxesOverlap(place, other)) {
          free = false;
          break;
        }
      }
      if (free) {
        chosen = place;
        break;
      }
    }
    if (chosen) taken.push_back(*chosen);
    placed.push_back(chosen);
  }
  return placed;
}

std::vector<LabelBox> placesAroundDot(int x, int y, int radius, int width, int height, int gap) {
  const int top = y - height / 2;
  const int left = x - width / 2;
  return {
      {x + radius + gap, top, x + radius + gap + width, top + height},
      {x - radius - gap - width, top, x - radius - gap, top + height},
      {left, y - radius - gap - height, left + width, y - radius - gap},
      {left, y + radius + gap, left + width, y + radius + gap + height},
      {x + radius + gap, y - radius - gap - height, x + radius + gap + width, y - radius - gap},
      {x + radius + gap, y + radius + gap, x + radius + gap + width, y + radius + gap + height},
      {x - radius - gap - width, y - radius - gap - height, x - radius - gap, y - radius - gap},
      {x - radius - gap - width, y + radius + gap, x - radius - gap, y + radius + gap + height},
  };
}
