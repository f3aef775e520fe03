// "多选", a choice of the 视图 submenu (off by default, kept in the settings file as [list]
// multiSelect): Shift and Ctrl with a click and Shift with the arrow keys select several result rows,
// Ctrl+A all of them, and "复制选中行" (Ctrl+Shift+C, and in the list's context menu) copies the
// selected rows with a header line as tab-separated text (app/commands/spreadsheetText.h). The commands
// of one row (the double click, Enter, Ctrl+C) act on the row that has the focus. Off, the list selects
// one row at a time, as it always did.
#pragma once

#include <string>
#include <string_view>

#include "app/ui/commandTable.h"

inline constexpr std::string_view MultiSelectText = "多选";
inline constexpr std::string_view CopySelectedRowsText = "复制选中行";

// The check item: flips the choice, keeps it and gives the list its selection.
void toggleMultiSelect();
CommandState multiSelectState();

// Start-up: the list selects as the settings keep it.
void restoreMultiSelectChoice();

// The row the commands of one row act on: with several rows selectable the focused row when it is
// selected, else (and always with one) the first selected row; -1 when no row is selected.
int oneRowOfTheSelection();

// Ctrl+A: every row selected (only while several can be).
void selectAllRows();
CommandState selectAllRowsState();

// "复制选中行": the selected rows on the clipboard (only while several rows can be selected).
void copySelectedRows();
CommandState copySelectedRowsState();

// The text that copySelectedRows puts on the clipboard: the column titles, then the selected rows in
// list order (GBK).
std::string selectedRowsText();
