// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

#include <cstddef>

#include "app/results/resultRows.h"

// Paints every cell of each row from `from` on that `rows`, the reading of the list as it is now, marks
// as watched (app/results/rowsChanged.h takes the reading and calls this first; rows added at the end
// of the list are painted from the first of them, the others keeping their colours).
void highlightWatchedRows(const ResultRows& rows, std::size_t from = 0);
