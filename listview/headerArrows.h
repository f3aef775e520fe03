// The sort arrows in a list's column header: the two images and the rule by which a sort moves or
// flips them. Image 0 points up, image 1 down; -1 stands for a column without an image.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int HeaderArrowWidth = 8;
inline constexpr int HeaderArrowHeight = 7;
inline constexpr int UpArrowImage = 0;
inline constexpr int DownArrowImage = 1;
inline constexpr int NoArrowImage = -1;

// One pixel of an arrow image, x from the left and y from the top.
struct ArrowPixel {
  bool transparent;
  std::uint32_t colour;  // COLORREF; 0 for a transparent pixel
};
ArrowPixel headerArrowPixel(int image, int x, int y);

// One change of a column's header image.
struct HeaderImageChange {
  int column;
  int image;  // 0 or 1, or NoArrowImage to remove it
};

// The changes a sort of `column` makes, in order, given the column that shows the arrow now and the
// images the two columns show. On the arrow's column it flips (to 0 from anything but 0); on another
// column the arrow starts as up when the old column showed up, else as down, and the old column loses
// its image.
std::vector<HeaderImageChange> headerArrowChanges(int column, int lastSortedColumn, int imageOfColumn,
                                                  int imageOfLastSorted);
