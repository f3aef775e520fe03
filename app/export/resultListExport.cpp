// Reading the result list for a save. The watched rows come from the highlighting's own rule in one
// pass, the clock settings are read once for all rows, and each row's cells are read once.
#include "app/export/resultListExport.h"

#include <windows.h>

#include <commctrl.h>

#include "app/export/exportRow.h"
#include "app/radar/resultRowFacts.h"
#include "app/results/highlightWatchedRows.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "time/localTime.h"

std::vector<int> allResultRows() {
  std::vector<int> rows(static_cast<std::size_t>(std::max(rowCount(ResultList), 0)));
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
  return rows;
}

std::vector<int> rowsToSave() {
  std::vector<int> selected;
  HWND list = controlWindow(ResultList);
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); list && row >= 0;
       row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
    selected.push_back(row);
  }
  return selected.size() >= 2 ? selected : allResultRows();
}

ExportDocument resultListDocument(const std::vector<int>& rows, bool watchedOnly) {
  const LocalClockPass oneClock;
  const WatchedRowsPass oneReading;
  const std::vector<bool> watched = watchedRows();
  ExportDocument document;
  document.centre = scanCentrePoint();
  const std::int64_t now = clockSeconds();
  document.savedAt = localMoment(now);
  if (lastScanSeconds() > 0) document.scannedAt = localMoment(lastScanSeconds());
  document.rows.reserve(rows.size());
  for (const int row : rows) {
    const bool isWatched = row >= 0 && static_cast<std::size_t>(row) < watched.size() && watched[row];
    if (watchedOnly && !isWatched) continue;
    std::array<std::string, ResultColumnCount> cells;
    for (int column = 0; column < ResultColumnCount; ++column) cells[column] = cellText(ResultList, row, column);
    const ExpiryForm form = rowValue(ResultList, row) == static_cast<std::intptr_t>(ExpiryForm::Seconds)
                                ? ExpiryForm::Seconds
                                : ExpiryForm::Script;
    document.rows.push_back(exportRowOf(std::move(cells), form, isWatched, document.centre, now));
  }
  return document;
}
