// "保持排序", a choice of the 视图 submenu (app/view/viewChoices.h; off by default): the rows of every later scan come
// in the order of the user's last header click, its column and its direction, and the header's arrow says that order
// truly (up for ascending). Off, a scan's rows come in the order of the reply and the arrow moves by its own rule, as
// they always did.
//
// UI thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "app/results/resultRows.h"

// The choice turned on or off (the 视图 submenu hands this function the choice's changes).
void setKeepingSort(bool keep);
bool keepingSort();

// A header click has just sorted `list` by `column` as `kind`: that is the user's sort from now on.
// While the choice is on, the arrow is set to tell the direction the rows now run.
void userSortedRows(HWND list, int column, int kind);

// How a column whose rows do not sort by their texts (the optional columns, app/view/) is sorted again
// in a direction: handed by the part that owns such columns. True when it sorted; `order` as
// sortInDirection gives it (listview/sortByColumn.h).
using ColumnResort = bool (*)(HWND list, int column, bool ascending, std::vector<int>* order);
void setColumnResort(ColumnResort resort);

// New rows are in the result list (a scan's fill, or rows merged into it): while the choice is on and
// the user has sorted, they are sorted in the user's last sort, its arrow shown. `rows`, when given and
// as many as the list's rows, is taken to be in the list's order before the sort and is put in the
// same order as the list. True when the list was sorted.
bool sortAsTheUserLast(std::vector<ResultRowReading>* rows = nullptr);
