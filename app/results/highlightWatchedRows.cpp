// Watched-creature highlighting: plain containment of the row's name in the watch text, case kept,
// with no parsing of the watch text.
//
// The watch text is read once per pass: nothing the pass does lets a message through to the edit box
// (every call below goes straight to a window of this thread), so the text can not change between two
// rows, and reading it again for each row (a copy of up to 16 KiB, converted from UTF-16) cost more
// than the rest of the pass. For the same reason the answer for a name is the same on every row that
// shows it, and a pass of 20,000 rows over a few hundred names searches the text once for each name.
#include "app/results/highlightWatchedRows.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "app/results/resultColumns.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "app/ui/mainWindowHandle.h"
#include "listview/cellColours.h"
#include "text/passDepth.h"
#include "text/text.h"

namespace {

constexpr COLORREF WatchedText = 0xFFFFFF;
constexpr COLORREF WatchedBack = 0x000000;
constexpr int NameColumn = columnOf(&ResultRow::name);

// How many WatchedRowsPass objects live, and the answers worked out since the outermost one began.
PassDepth WatchedRowsPasses;
std::optional<std::vector<bool>> PassAnswers;

// Told after every highlighting (setHighlightListener).
void (*HighlightListener)() = nullptr;

std::vector<bool> readWatchedRows() {
  const int rows = rowCount(ResultList);
  std::vector<bool> watchedRow(static_cast<std::size_t>(rows > 0 ? rows : 0), false);
  if (rows <= 0) return watchedRow;
  const std::string watch = controlText(WatchListEdit);
  std::unordered_map<std::string, bool> watched;  // name -> whether the watch text holds it
  for (int row = 0; row < rows; ++row) {
    const auto [answer, firstTime] = watched.try_emplace(cellText(ResultList, row, NameColumn), false);
    if (firstTime) answer->second = findText(watch, answer->first, 1, false) != -1;
    watchedRow[static_cast<std::size_t>(row)] = answer->second;
  }
  return watchedRow;
}

}  // namespace

std::vector<bool> watchedRows() {
  if (!WatchedRowsPasses.inPass()) return readWatchedRows();
  if (!PassAnswers) PassAnswers = readWatchedRows();
  return *PassAnswers;
}

WatchedRowsPass::WatchedRowsPass() { WatchedRowsPasses.begin(); }

WatchedRowsPass::~WatchedRowsPass() {
  if (WatchedRowsPasses.end()) PassAnswers.reset();
}

void highlightWatchedRows() {
  const std::vector<bool> watched = watchedRows();
  for (std::size_t row = 0; row < watched.size(); ++row) {
    if (!watched[row]) continue;
    const int columns = columnCount(ResultList);
    for (int column = 0; column < columns; ++column) {
      setCellColour(mainWindow(), controlWindow(ResultList), static_cast<int>(row), column, WatchedText, WatchedBack);
    }
  }
  if (HighlightListener) HighlightListener();
}

void setHighlightListener(void (*highlighted)()) { HighlightListener = highlighted; }
