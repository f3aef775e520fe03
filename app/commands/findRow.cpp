// The find's rule, apart from the list.
#include "app/commands/findRow.h"

#include "text/text.h"

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool rowIsFound(const FindCells& cells, std::string_view sought) {
  const std::string_view text = trimmed(sought);
  if (text.empty()) return false;
  if (trimmed(cells.creatureId) == text) return true;
  return findText(cells.name, text, 1, true) >= 1;
}

int nextFoundRow(int rowCount, int from, std::string_view sought, const std::function<FindCells(int)>& cellsOf) {
  if (rowCount <= 0 || trimmed(sought).empty()) return -1;
  if (from < -1 || from >= rowCount) from = -1;
  for (int step = 1; step <= rowCount; ++step) {
    // From -1 the rows are 0 .. rowCount - 1; from a row, the ones after it and then round to it.
    const int row = (from + step) % rowCount;
    if (rowIsFound(cellsOf(row), sought)) return row;
  }
  return -1;
}
