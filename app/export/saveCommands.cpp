// The save command's row of the command table and what it runs.
#include "app/export/saveCommands.h"

#include <windows.h>

#include "app/export/atomicFile.h"
#include "app/export/exportFormat.h"
#include "app/export/resultListExport.h"
#include "app/export/saveDialog.h"
#include "app/scan/scan.h"
#include "app/ui/commandTable.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/messageBox.h"

namespace {

constexpr unsigned IconError = MB_ICONERROR;

// A scan empties the list and fills it anew: nothing is saved half-way through one.
CommandState whileNoScanRuns() { return {!scanRunning(), false}; }

constexpr Command SaveRows{
    "保存…", saveResultRows, whileNoScanRuns, {.virtualKey = 'S', .control = true, .whileFocused = &ResultList}};

constexpr MenuEntry SaveMenu[] = {commandEntry(SaveRows)};

}  // namespace

void saveResultRows() {
  // The rows are read before the dialog opens: what the list showed when the user asked is saved, even
  // if watch mode scans again while the dialog is open.
  const ExportDocument document = resultListDocument(rowsToSave(), false);
  const std::optional<SaveChoice> choice = askWhereToSave(mainWindow());
  if (!choice) return;
  const std::string failure = writeSavedFile(choice->path, exportFileBytes(document, choice->format));
  if (!failure.empty()) showMessage(failure, IconError);
}

void registerSaveCommands() { addMenuEntries(MenuPlace::ResultList, SaveMenu); }
