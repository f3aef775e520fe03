// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

#include "app/results/resultRows.h"

// Paints every cell of each row that `rows`, the reading of the list as it is now, marks as watched
// (app/results/rowsChanged.h takes the reading and calls this first).
void highlightWatchedRows(const ResultRows& rows);
