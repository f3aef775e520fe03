// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

void highlightWatchedRows();

// True when row `row` of the result list is one that highlightWatchedRows paints: its creature name
// occurs in the watch list as it reads now.
bool rowIsWatched(int row);
