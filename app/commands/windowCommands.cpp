// The window commands besides Scan. The arrows step from the centre of the last scan (ScanCentre),
// not from the text in the box, so repeated clicks walk in whole steps from the last scanned centre.
#include "app/commands/windowCommands.h"

#include "app/commands/commandTexts.h"
#include "app/commands/multiSelect.h"
#include "app/results/keptSort.h"
#include "app/results/resultColumns.h"
#include "app/results/resultRowsReader.h"
#include "app/results/rowsChanged.h"
#include "app/scan/scan.h"
#include "app/ui/clipboard.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/messageBox.h"
#include "listview/cellColours.h"
#include "listview/redrawSuspended.h"
#include "listview/sortByColumn.h"

namespace {

void (*OptionalColumnSort)(HWND list, int column) = nullptr;

void stepAndScan(FormName button) {
  // A click that reaches a (disabled) navigation button during a scan leaves the centre texts alone.
  const ArrowStep* arrow = arrowStepOf(button);
  if (scanRunning() || !arrow) return;
  const double coordinate = arrow->latitude ? ScanCentre.latitude : ScanCentre.longitude;
  setControlText(arrow->latitude ? LatitudeEdit : LongitudeEdit, steppedCentreText(coordinate, arrow->step));
  lockScanControls();
  runScan();
}

}  // namespace

ResultRow selectedResultRow() { return resultRowAt(oneRowOfTheSelection()); }

// Each arrow's coordinate, step and direction are those of its row in ArrowSteps (app/commands/commandTexts.h).
void onUpArrowClicked() { stepAndScan(UpButton); }
void onDownArrowClicked() { stepAndScan(DownButton); }
void onLeftArrowClicked() { stepAndScan(LeftButton); }
void onRightArrowClicked() { stepAndScan(RightButton); }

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

void setOptionalColumnSort(void (*sort)(HWND list, int column)) { OptionalColumnSort = sort; }

void onResultHeaderClicked(int column) {
  // Colours belong to row positions, which the sort moves: drop them first, paint them again after.
  HWND list = controlWindow(ResultList);
  // One repaint, of the sorted and coloured list, when all is done.
  const RedrawSuspended quiet(list);
  clearCellColours(list);
  if (column >= ResultColumnCount && OptionalColumnSort) {
    OptionalColumnSort(list, column);
  } else {
    const ColumnSort sort = sortOfResultColumn(column);
    sortByColumn(list, column, sort.kind, sort.autoSize);
  }
  userSortedRows(list, column, sortOfResultColumn(column).kind);
  rowsChanged({.cause = RowsChange::Cause::Sort, .centre = scanCentrePoint()});
}
