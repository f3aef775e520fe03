// The header arrow images, drawn from a pixel table, and the rule that moves them.
#include "listview/headerArrows.h"

namespace {

// G a dark grey pixel, W a white one, "." a transparent one: the dark edge on the left and the light
// one on the right give the outline its raised look.
constexpr const char* ArrowRows[2][HeaderArrowHeight] = {
    {"...GW...", "..G..W..", "..G..W..", ".G....W.", ".G....W.", "G......W", "GGGGGGGW"},
    {"GGGGGGGW", "G......W", ".G....W.", ".G....W.", "..G..W..", "..G..W..", "...GW..."},
};

constexpr std::uint32_t DarkGrey = 0x7F7F7F;
constexpr std::uint32_t White = 0xFFFFFF;

}  // namespace

ArrowPixel headerArrowPixel(int image, int x, int y) {
  switch (ArrowRows[image][y][x]) {
    case 'G':
      return {false, DarkGrey};
    case 'W':
      return {false, White};
    default:
      return {true, 0};
  }
}

std::vector<HeaderImageChange> headerArrowChanges(int column, int lastSortedColumn, int imageOfColumn,
                                                  int imageOfLastSorted) {
  if (column == lastSortedColumn) {
    return {{column, imageOfColumn == UpArrowImage ? DownArrowImage : UpArrowImage}};
  }
  return {{column, imageOfLastSorted == UpArrowImage ? UpArrowImage : DownArrowImage},
          {lastSortedColumn, NoArrowImage}};
}
