// Sorting a report-style list-view control by the texts of one column, with an arrow in the header.
//
// Every call flips the direction (the first sort after start-up is ascending), whatever the column;
// the arrow flips on repeated sorts of one column and carries over to a new column. The state lives
// for the whole run of the program and is never reset.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

// Sorts `list` by `column` as `kind` says (1 text, 2 date and time, 3 number, 4 number in ten
// thousandths; anything else is 1), then, with `autoSize`, fits every column's width. Each row keeps
// its item value.
void sortByColumn(HWND list, int column, int kind, bool autoSize = false);

// Sorts `list` by values its caller worked out, one per row in the list's order now, for a column whose
// texts do not order as its values do (a time left, a distance): the same sort as sortByColumn's, with
// its direction, its arrow and its `autoSize`, the values compared as numbers. Rows beyond the values
// given count as the lowest value.
void sortByValues(HWND list, int column, std::span<const double> values, bool autoSize = false);

// Sort `list` by `column` as `kind` says, or by `values` as sortByValues does, in the direction given,
// which becomes the direction the next header click's sort flips: an earlier sort given again to rows
// that came after it. The arrows are left as they are. With `order`, it gets for each row, by its new
// position, the position it had before.
void sortInDirection(HWND list, int column, int kind, bool ascending, std::vector<int>* order = nullptr);
void sortByValuesInDirection(HWND list, int column, std::span<const double> values, bool ascending,
                             std::vector<int>* order = nullptr);

// The arrow of `column` pointing the way its rows run (up when ascending), no arrow on any other column;
// `column` becomes the column that shows the arrow.
void showSortDirection(HWND list, int column, bool ascending);

// The comparison handed to LVM_SORTITEMS: `value1` and `value2` are the item values of two rows.
int CALLBACK compareSortKeys(LPARAM value1, LPARAM value2, LPARAM sortParameter);

// Moves or flips the arrow in the header of the list last sorted.
void updateHeaderArrows(int column);

// Fits every column of `list` to its contents and its title.
void autoSizeColumns(HWND list);

// The image a column of `list` shows in its header (0 up, 1 down), or -1 for none.
int headerImageOf(HWND list, int column);

// The column that shows the arrow (0 at start-up).
int lastSortedColumn();
// Whether the last sort was ascending.
bool lastSortAscending();
