// Dots as spans of pixels.
#include "app/radar/dotStamp.h"

#include <algorithm>

DotShape::DotShape(int radius) : radius_(std::max(radius, 0)) {
  const int limit = radius_ * radius_ + radius_;
  for (int dy = -radius_; dy <= radius_; ++dy) {
    int reach = 0;
    while ((reach + 1) * (reach + 1) + dy * dy <= limit) ++reach;
    spans_.push_back({dy, -reach, 2 * reach + 1});
  }
}

void stampDot(std::uint32_t* pixels, int width, int height, PixelPoint at, const DotShape& shape, std::uint32_t pixel) {
  stampDotWithin(pixels, width, height, at, shape, pixel, {0, 0, width, height});
}

void stampDotWithin(std::uint32_t* pixels, int width, int height, PixelPoint at, const DotShape& shape,
                    std::uint32_t pixel, const LabelBox& clip) {
  const int top = std::max(clip.top, 0), bottom = std::min(clip.bottom, height);
  const int left = std::max(clip.left, 0), right = std::min(clip.right, width);
  for (const DotShape::Span& span : shape.spans()) {
    const int y = at.y + span.dy;
    if (y < top || y >= bottom) continue;
    const int from = std::max(at.x + span.dx, left);
    const int to = std::min(at.x + span.dx + span.length, right);
    if (from >= to) continue;
    std::fill(pixels + static_cast<std::ptrdiff_t>(y) * width + from,
              pixels + static_cast<std::ptrdiff_t>(y) * width + to, pixel);
  }
}
