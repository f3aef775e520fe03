// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

void highlightWatchedRows();

// True when the creature name of result row `row` occurs in the watch text now in 编辑框3: the rule
// that highlightWatchedRows paints by, for everything else that shows the watched rows.
bool rowIsWatched(int row);
