// Watched-creature highlighting: plain containment of the row's name in the watch text, case kept,
// with no parsing of the watch text. The watch text is read anew for every row, so an edit made while
// the rows are painted counts from the next row on.
#include "app/highlightWatchedRows.h"

#include "app/controls.h"
#include "app/formNames.h"
#include "app/mainWindow.h"
#include "app/resultColumns.h"
#include "listview/cellColours.h"
#include "text/text.h"

namespace {

constexpr COLORREF WatchedText = 0xFFFFFF;
constexpr COLORREF WatchedBack = 0x000000;
constexpr int NameColumn = columnOf(&ResultRow::name);

}  // namespace

void highlightWatchedRows() {
  const int rows = rowCount(ResultList);
  for (int row = 0; row < rows; ++row) {
    const std::string name = cellText(ResultList, row, NameColumn);
    const std::string watch = controlText(WatchListEdit);
    if (findText(watch, name, 1, false) == -1) continue;
    const int columns = columnCount(ResultList);
    for (int column = 0; column < columns; ++column) {
      setCellColour(mainWindow(), controlWindow(ResultList), row, column, WatchedText, WatchedBack);
    }
  }
}
