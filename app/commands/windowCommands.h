// The commands of the main window besides Scan: the arrow and centre buttons, the double click on a
// result row and the click on a column header.
#pragma once

#include "app/results/resultColumns.h"

void onUpArrowClicked();
void onDownArrowClicked();
void onLeftArrowClicked();
void onRightArrowClicked();
void onCentreClicked();
void onResultDoubleClicked();
void onResultHeaderClicked(int column);

// The cells of the result list's selected row; all empty when no row is selected.
ResultRow selectedResultRow();
