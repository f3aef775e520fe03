// The reader of the result list's cells: five texts and the item value a row, then the portable
// reading of app/results/resultRows.h.
#include "app/results/resultRowsReader.h"

#include <string>
#include <utility>

#include "app/ui/controls.h"
#include "app/ui/formNames.h"

namespace {

// The form of the row's disappear time, kept as its item value by the fill.
ExpiryForm formOfRow(int row) {
  return rowValue(ResultList, row) == static_cast<std::intptr_t>(ExpiryForm::Seconds) ? ExpiryForm::Seconds
                                                                                      : ExpiryForm::Script;
}

}  // namespace

ResultRow resultRowAt(int row) {
  ResultRow cells;
  if (row < 0) return cells;
  for (int column = 0; column < ResultColumnCount; ++column) {
    cells.*ResultColumns[column].field = cellText(ResultList, row, column);
  }
  return cells;
}

ResultRowReading resultRowReadingAt(int row) { return readingOfRow(resultRowAt(row), formOfRow(row)); }

ResultRowReading resultRowPlaceAndTimeAt(int row) {
  ResultRow cells;
  if (row >= 0) {
    for (ResultField field : {&ResultRow::latitude, &ResultRow::longitude, &ResultRow::disappearTime}) {
      cells.*field = cellText(ResultList, row, columnOf(field));
    }
  }
  return readingOfRow(std::move(cells), formOfRow(row));
}

ResultRows readResultRows(GeoPoint centre) {
  ResultRows read;
  read.centre = centre;
  const int rows = rowCount(ResultList);
  if (rows <= 0) return read;
  read.rows.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) read.rows.push_back(resultRowReadingAt(row));
  // Nothing here lets a message through to the edit box, so the text cannot change between two rows.
  markWatchedRows(read.rows, controlText(WatchListEdit));
  return read;
}
