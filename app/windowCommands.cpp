// The window commands besides Scan. The arrows step from the centre of the last scan (ScanCentre),
// not from the text in the box, so repeated clicks walk in whole steps from the last scanned centre.
#include "app/windowCommands.h"

#include "app/clipboard.h"
#include "app/commandTexts.h"
#include "app/controls.h"
#include "app/formNames.h"
#include "app/highlightWatchedRows.h"
#include "app/mainWindow.h"
#include "app/messageBox.h"
#include "app/resultColumns.h"
#include "app/scan.h"
#include "listview/cellColours.h"
#include "listview/redrawSuspended.h"
#include "listview/sortByColumn.h"

namespace {

void stepAndScan(FormName editBox, double coordinate, double step) {
  // A click that reaches a (disabled) navigation button during a scan leaves the centre texts alone.
  if (scanRunning()) return;
  setControlText(editBox, steppedCentreText(coordinate, step));
  lockScanControls();
  runScan();
}

}  // namespace

ResultRow selectedResultRow() {
  ResultRow cells;
  const int row = selectedRow(ResultList);
  if (row < 0) return cells;
  for (int column = 0; column < ResultColumnCount; ++column) {
    cells.*ResultColumns[column].field = cellText(ResultList, row, column);
  }
  return cells;
}

void onUpArrowClicked() { stepAndScan(LatitudeEdit, ScanCentre.latitude, CentreStep); }
void onDownArrowClicked() { stepAndScan(LatitudeEdit, ScanCentre.latitude, -CentreStep); }
// "←" adds to the longitude (east), "→" subtracts from it (west).
void onLeftArrowClicked() { stepAndScan(LongitudeEdit, ScanCentre.longitude, CentreStep); }
void onRightArrowClicked() { stepAndScan(LongitudeEdit, ScanCentre.longitude, -CentreStep); }

void onCentreClicked() {
  if (scanRunning()) return;
  setControlText(LatitudeEdit, DefaultLatitudeText);
  setControlText(LongitudeEdit, DefaultLongitudeText);
  lockScanControls();
  runScan();
}

void onResultDoubleClicked() {
  // The selected row, wherever the click fell; with none, four empty texts.
  const std::string message = shareMessageOf(selectedResultRow());
  const bool copied = putOnClipboard(mainWindow(), message);
  showMessage(copied ? copiedMessageText(message) : notCopiedMessageText(message), MB_OK);
}

void onResultHeaderClicked(int column) {
  // Colours belong to row positions, which the sort moves: drop them first, paint them again after.
  HWND list = controlWindow(ResultList);
  // One repaint, of the sorted and coloured list, when all is done.
  const RedrawSuspended quiet(list);
  clearCellColours(list);
  const ColumnSort sort = sortOfResultColumn(column);
  sortByColumn(list, column, sort.kind, sort.autoSize);
  highlightWatchedRows();
}
