// The optional columns (app/view/optionalColumns.h) in the main window's result list: added and taken
// away as their choices change, their cells' texts given when the list asks for them (so a text is
// worked out only for a row in sight, at the moment it is drawn), the time left counting down once a
// second while the window is shown, "已消失" in grey, and the sort by their values.
#pragma once

#include <windows.h>

#include <optional>

#include "app/view/viewChoices.h"

// The main window's result list has just been made with its five columns: the chosen optional columns
// are added, and from now on they follow their choices.
void prepareOptionalColumns(HWND list);

// The result list's window is going: the countdown stops, nothing more is shown.
void stopOptionalColumns();

// A notification of the result list to its parent: the answer when it belongs to the optional columns
// (a new row's cells, a cell's text, a cell's colours), else nothing.
std::optional<LRESULT> answerOptionalColumns(NMHDR& header);

// WM_CONTEXTMENU for `clicked` at `at` (screen coordinates, or -1, -1 from the keyboard): on the result
// list's header, the menu of its columns is shown and true given.
bool showResultHeaderMenu(HWND clicked, LPARAM at);

// The list column that shows `choice`'s column now, or -1 while it is not shown.
int optionalColumnIndex(const ViewChoice& choice);
