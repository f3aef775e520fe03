// The user's last sort, given again to the rows of each scan while "保持排序" is chosen.
#include "app/results/keptSort.h"

#include <cstddef>
#include <utility>

#include "app/results/resultColumns.h"
#include "app/ui/controls.h"
#include "listview/sortByColumn.h"

namespace {

bool KeepSort = false;

// The last header click's sort; `column` -1 until the user sorts.
struct UserSort {
  int column = -1;
  int kind = 0;
  bool ascending = true;
};
UserSort LastUserSort;

// The sort of the columns beyond the five of the table.
ColumnResort ResortBeyondTable = nullptr;

}  // namespace

// Turning the choice on or off changes nothing in sight: the rows and the arrow stay as they are until
// the next header click or scan.
void setKeepingSort(bool keep) { KeepSort = keep; }

bool keepingSort() { return KeepSort; }

void setColumnResort(ColumnResort resort) { ResortBeyondTable = resort; }

void userSortedRows(HWND list, int column, int kind) {
  LastUserSort = {column, kind, lastSortAscending()};
  if (keepingSort()) showSortDirection(list, column, LastUserSort.ascending);
}

bool sortAsTheUserLast(std::vector<ResultRowReading>* rows) {
  HWND list = controlWindow(ResultList);
  if (!list || !keepingSort() || LastUserSort.column < 0 || LastUserSort.column >= columnCount(ResultList))
    return false;
  const int count = rowCount(ResultList);
  if (count <= 0) return false;
  std::vector<int> order;
  if (LastUserSort.column < ResultColumnCount) {
    sortInDirection(list, LastUserSort.column, LastUserSort.kind, LastUserSort.ascending, &order);
  } else if (!ResortBeyondTable || !ResortBeyondTable(list, LastUserSort.column, LastUserSort.ascending, &order)) {
    return false;
  }
  showSortDirection(list, LastUserSort.column, LastUserSort.ascending);
  if (rows && rows->size() == static_cast<std::size_t>(count) && order.size() == rows->size()) {
    std::vector<ResultRowReading> sorted;
    sorted.reserve(rows->size());
    for (const int before : order) sorted.push_back(std::move((*rows)[static_cast<std::size_t>(before)]));
    *rows = std::move(sorted);
  }
  return true;
}
