// The header arrows: the two images pixel by pixel, and the moves and flips of the arrow.
#include "listview/headerArrows.h"

#include <gtest/gtest.h>

#include <string>

// Found by the comparisons of the standard library.
bool operator==(const HeaderImageChange& a, const HeaderImageChange& b) {
  return a.column == b.column && a.image == b.image;
}

namespace {

// The images as text: G dark grey, W white, "." transparent.
std::string imageRows(int image) {
  std::string rows;
  for (int y = 0; y < HeaderArrowHeight; ++y) {
    for (int x = 0; x < HeaderArrowWidth; ++x) {
      const ArrowPixel pixel = headerArrowPixel(image, x, y);
      rows += pixel.transparent ? '.' : pixel.colour == 0x7F7F7F ? 'G' : pixel.colour == 0xFFFFFF ? 'W' : '?';
    }
    rows += '\n';
  }
  return rows;
}

TEST(HeaderArrowImages, UpThenDownAsTheirPixelTableDraws) {
  EXPECT_EQ(imageRows(UpArrowImage),
            "...GW...\n"
            "..G..W..\n"
            "..G..W..\n"
            ".G....W.\n"
            ".G....W.\n"
            "G......W\n"
            "GGGGGGGW\n");
  EXPECT_EQ(imageRows(DownArrowImage),
            "GGGGGGGW\n"
            "G......W\n"
            ".G....W.\n"
            ".G....W.\n"
            "..G..W..\n"
            "..G..W..\n"
            "...GW...\n");
  EXPECT_EQ(headerArrowPixel(0, 0, 0).colour, 0u);  // transparent pixels carry no colour
}

struct ArrowCase {
  int column, lastSorted, imageOfColumn, imageOfLast;
  std::vector<HeaderImageChange> changes;
};

TEST(HeaderArrowChanges, FlipOnTheSameColumnCarryOverToAnother) {
  const ArrowCase cases[] = {
      // The same column flips; a column without an image gets the up arrow.
      {0, 0, -1, -1, {{0, 0}}},
      {0, 0, 0, 0, {{0, 1}}},
      {0, 0, 1, 1, {{0, 0}}},
      {3, 3, 1, 1, {{3, 0}}},
      // Another column: up when the old column showed up, else down; then the old one loses its image.
      {2, 0, -1, -1, {{2, 1}, {0, -1}}},
      {2, 0, -1, 0, {{2, 0}, {0, -1}}},
      {2, 0, -1, 1, {{2, 1}, {0, -1}}},
      {1, 4, 0, 1, {{1, 1}, {4, -1}}},  // the new column's own image does not count
  };
  for (const ArrowCase& c : cases) {
    EXPECT_EQ(headerArrowChanges(c.column, c.lastSorted, c.imageOfColumn, c.imageOfLast), c.changes)
        << c.column << " after " << c.lastSorted;
  }
}

}  // namespace
