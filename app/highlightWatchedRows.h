// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

#include <vector>

void highlightWatchedRows();

// For each result row, whether its creature name occurs in the watch text now in 编辑框3: the rule that
// highlightWatchedRows paints by, for everything else that shows the watched rows. One pass: the watch
// text is read once and each distinct name searched for once.
std::vector<bool> watchedRows();
