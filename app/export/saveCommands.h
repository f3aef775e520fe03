// The save command: "保存…" in the result list's context menu, and Ctrl+S while the list has the focus.
#pragma once

// Registers the command with the command table (app/ui/commandTable.h).
void registerSaveCommands();

// Saves the rows a save takes (app/export/resultListExport.h) to a file the user chooses; a failure
// is shown in a box and leaves no file behind.
void saveResultRows();
