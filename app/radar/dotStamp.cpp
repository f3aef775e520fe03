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
  for (const DotShape::Span& span : shape.spans()) {
    const int y = at.y + span.dy;
    if (y < 0 || y >= height) continue;
    const int from = std::max(at.x + span.dx, 0);
    const int to = std::min(at.x + span.dx + span.length, width);
    if (from >= to) continue;
    std::fill(pixels + static_cast<std::ptrdiff_t>(y) * width + from,
              pixels + static_cast<std::ptrdiff_t>(y) * width + to, pixel);
  }
}
