// "多选", a choice of the 视图 submenu (app/view/viewChoices.h; off by default): Shift and Ctrl with a click and Shift
// with the arrow keys select several result rows, Ctrl+A all of them, and "复制选中行" (Ctrl+Shift+C, and in the list's
// context menu) copies the selected rows with a header line as tab-separated text (app/commands/spreadsheetText.h). The
// commands of one row (the double click, Enter, Ctrl+C) act on the row that has the focus. Off, the list selects one
// row at a time, as it always did.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "app/ui/commandTable.h"

inline constexpr std::string_view CopySelectedRowsText = "复制选中行";

// The choice turned on or off (the 视图 submenu hands this function the choice's changes): the list
// selects several rows, or one; back to one, the row of the one-row commands stays selected.
void setSeveralRowsSelectable(bool several);

// The row the commands of one row act on: with several rows selectable the focused row when it is
// selected, else (and always with one) the first selected row; -1 when no row is selected.
int oneRowOfTheSelection();

// The result list's handling of the clicks and keys that change a selection of many rows: each row
// deselected would be painted on its own (seconds for thousands of rows under Wine), so the list does
// it with its redraw held and is painted once after. Installed once, when the list is made.
void prepareSelectionInput(HWND list);

// Ctrl+A: every row selected (only while several can be).
void selectAllRows();
CommandState selectAllRowsState();

// "复制选中行": the selected rows on the clipboard (only while several rows can be selected).
void copySelectedRows();
CommandState copySelectedRowsState();

// The text that copySelectedRows puts on the clipboard: the column titles, then the selected rows in
// list order (GBK).
std::string selectedRowsText();
