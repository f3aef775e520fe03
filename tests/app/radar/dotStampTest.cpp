// The dots written into the picture's pixels: the disc of each radius, and a dot at the picture's
// edges cut off there without writing outside it.
#include "app/radar/dotStamp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The picture as rows of '#' (the dot) and '.', for reading in a failure.
std::vector<std::string> drawn(int width, int height, PixelPoint at, int radius) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0);
  stampDot(pixels.data(), width, height, at, DotShape(radius), 7);
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += pixels[static_cast<std::size_t>(y * width + x)] == 7 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(DotStamp, TheDiscsOfTheRadarsRadii) {
  const struct {
    int radius;
    std::vector<std::string> picture;
  } cases[] = {
      {0, {"...", ".#.", "..."}},
      {1, {".....", ".###.", ".###.", ".###.", "....."}},
      {2, {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
      {3,
       {".........", "...###...", "..#####..", ".#######.", ".#######.", ".#######.", "..#####..", "...###...",
        "........."}},
  };
  for (const auto& c : cases) {
    const int size = 2 * c.radius + 3;
    EXPECT_EQ(drawn(size, size, {c.radius + 1, c.radius + 1}, c.radius), c.picture) << "radius " << c.radius;
  }
}

TEST(DotStamp, EveryPixelWithinTheRadiusAndNoneBeyondOneMore) {
  for (int radius : {2, 3, 5, 8, 12}) {
    const DotShape shape(radius);
    int pixels = 0;
    for (const DotShape::Span& span : shape.spans()) {
      pixels += span.length;
      for (int dx = span.dx; dx < span.dx + span.length; ++dx) {
        EXPECT_LE(dx * dx + span.dy * span.dy, radius * radius + radius) << radius;
      }
    }
    // As many as the disc's area, give or take its rim.
    EXPECT_GT(pixels, 3 * radius * radius);
    EXPECT_LT(pixels, 4 * (radius + 1) * (radius + 1));
    // The four pixels one short of the edge, straight out from the centre.
    EXPECT_EQ(shape.spans()[static_cast<std::size_t>(radius)].length, 2 * radius + 1);
    EXPECT_EQ(shape.spans().front().dy, -radius);
  }
}

TEST(DotStamp, ADotAtTheEdgesIsCutOffThere) {
  EXPECT_EQ(drawn(4, 4, {0, 0}, 2), (std::vector<std::string>{"###.", "###.", "##..", "...."}));
  EXPECT_EQ(drawn(4, 4, {3, 3}, 1), (std::vector<std::string>{"....", "....", "..##", "..##"}));
  // Wholly outside: nothing, and nothing written beyond the picture (the sanitizers watch).
  EXPECT_EQ(drawn(4, 4, {-5, 2}, 2), (std::vector<std::string>{"....", "....", "....", "...."}));
  EXPECT_EQ(drawn(4, 4, {2, 9}, 3), (std::vector<std::string>{"....", "....", "....", "...."}));
}

// A part of the picture drawn again: the dot's pixels within the part, the same pixels as the whole
// dot has there, and none outside it.
TEST(DotStamp, WithinAPartOnlyThePartsPixelsOfTheDot) {
  constexpr int Width = 9, Height = 8;
  const PixelPoint at{4, 3};
  const DotShape shape(3);
  const LabelBox parts[] = {{0, 0, Width, Height}, {2, 1, 5, 4}, {5, 0, 20, 20}, {-3, -3, 2, 3}, {4, 3, 4, 9}};
  std::vector<std::uint32_t> whole(Width * Height, 0);
  stampDot(whole.data(), Width, Height, at, shape, 7);
  for (const LabelBox& part : parts) {
    std::vector<std::uint32_t> pixels(Width * Height, 0);
    stampDotWithin(pixels.data(), Width, Height, at, shape, 7, part);
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
        const std::size_t k = static_cast<std::size_t>(y * Width + x);
        EXPECT_EQ(pixels[k], inside ? whole[k] : 0u) << x << ", " << y << " in " << part.left << " " << part.top;
      }
    }
  }
}

}  // namespace
