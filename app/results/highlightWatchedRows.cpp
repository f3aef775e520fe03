// Watched-creature highlighting: plain containment of the row's name in the watch text, case kept,
// with no parsing of the watch text (markWatchedRows of app/results/resultRows.h decides).
//
// The watch text is read once per reading of the rows, not once per row: nothing the reading does lets
// a message through to the edit box (every call goes straight to a window of this thread), so the
// text can not change between two rows, and reading it again for each row (a copy of up to 16 KiB,
// converted from UTF-16) cost more than the rest of the pass.
#include "app/results/highlightWatchedRows.h"

#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "app/ui/mainWindowHandle.h"
#include "listview/cellColours.h"

namespace {

constexpr COLORREF WatchedText = 0xFFFFFF;
constexpr COLORREF WatchedBack = 0x000000;

}  // namespace

void highlightWatchedRows(const ResultRows& rows, std::size_t from) {
  for (std::size_t row = from; row < rows.rows.size(); ++row) {
    if (!rows.rows[row].watched) continue;
    const int columns = columnCount(ResultList);
    for (int column = 0; column < columns; ++column) {
      setCellColour(mainWindow(), controlWindow(ResultList), static_cast<int>(row), column, WatchedText, WatchedBack);
    }
  }
}
