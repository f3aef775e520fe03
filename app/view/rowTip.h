// The row tip of the result list: the row's time left, distance and direction (resultRowInfoTip), in a
// tooltip of the program's own that follows the row under the pointer. The list view's own info tip
// says the same when it shows (LVN_GETINFOTIPW), but some list views never show it on hover (Wine's):
// this tip shows wherever the list's does not. It waits a little longer than the list's own tip would,
// and a row for which the list asks for its info tip meanwhile is left to the list.
#pragma once

#include <windows.h>

// The main window's result list has just been made: the tip watches the pointer over it from now on.
void prepareRowTip(HWND list);

// The result list's window is going: the tip goes with it.
void stopRowTip();

// The list asks for the info tip of `row` (LVN_GETINFOTIPW): its own tip is about to show, so this one
// hides while the pointer stays on that row.
void listShowsItsInfoTip(int row);

// The tooltip window (tests read its text), or null.
HWND rowTipWindow();
