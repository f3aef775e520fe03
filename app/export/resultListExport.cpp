// Reading the result list for a save: one reading of the rows (each cell once, the watched rows by the
// highlighting's own rule), and the clock settings read once for all rows.
#include "app/export/resultListExport.h"

#include <windows.h>

#include <commctrl.h>

#include "app/export/exportRow.h"
#include "app/radar/resultRowFacts.h"
#include "app/results/rowsChanged.h"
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
  // The rows as the list holds them (the last change's reading), the watched ones by the highlighting's
  // own rule and the watch text of now.
  return exportDocumentOf(resultRowsNow(), rows, watchedOnly, scanCentrePoint(), clockSeconds(), lastScanSeconds());
}
