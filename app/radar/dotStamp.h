// The radar's dots written straight into the pixels of its picture: a scan of 20,000 rows is 20,000
// small discs, which graphics calls (an ellipse each) draw far more slowly than a few stores each. The
// picture is a top-down array of 32-bit pixels, `width` a row, as a DIB section holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "app/radar/labelPlacement.h"
#include "app/radar/radarGeometry.h"

// The pixels of a dot of `radius` around its centre: those whose distance d from it has d² <= r² + r,
// the disc an ellipse of 2r + 1 pixels across covers (a single pixel for radius 0).
class DotShape {
 public:
  explicit DotShape(int radius);
  int radius() const { return radius_; }
  // The offsets of the dot's pixels, row by row: for each row of the disc, its first x offset and length.
  struct Span {
    int dy;
    int dx;
    int length;
  };
  const std::vector<Span>& spans() const { return spans_; }

 private:
  int radius_;
  std::vector<Span> spans_;
};

// Writes `pixel` into every pixel of `shape` around `at` that lies inside the picture.
void stampDot(std::uint32_t* pixels, int width, int height, PixelPoint at, const DotShape& shape, std::uint32_t pixel);

// The same for the pixels that also lie within `clip` (a part of the picture drawn again).
void stampDotWithin(std::uint32_t* pixels, int width, int height, PixelPoint at, const DotShape& shape,
                    std::uint32_t pixel, const LabelBox& clip);
