// The commands of the main window besides Scan: the arrow and centre buttons, the double click on a
// result row and the click on a column header.
#pragma once

#include <windows.h>

#include "app/results/resultColumns.h"

void onUpArrowClicked();
void onDownArrowClicked();
void onLeftArrowClicked();
void onRightArrowClicked();
void onCentreClicked();
void onResultDoubleClicked();
void onResultHeaderClicked(int column);

// How a click sorts a column after the five of the rows' texts (the optional columns, app/view/), handed
// down by their owner; without one such a column sorts as text.
void setOptionalColumnSort(void (*sort)(HWND list, int column));

// The cells of the result list's selected row; all empty when no row is selected.
ResultRow selectedResultRow();
