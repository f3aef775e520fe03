// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

void highlightWatchedRows();
