// highlightWatchedRows: paints white on black every row of the result list whose creature name occurs
// in the watch list of "编辑框3".
#pragma once

#include <vector>

// Paints the watched rows, then tells the highlight listener.
void highlightWatchedRows();

// Told at the end of every highlighting, within the same WatchedRowsPass: the radar, which shows the
// watched rows by the same rule, redraws from it. One listener, handed in by the main window when it
// is made; null is not called.
void setHighlightListener(void (*highlighted)());

// For each result row, whether its creature name occurs in the watch text now in 编辑框3: the rule that
// highlightWatchedRows paints by, for everything else that shows the watched rows. One pass: the watch
// text is read once and each distinct name searched for once.
std::vector<bool> watchedRows();

// Within a WatchedRowsPass the first call of watchedRows works the answers out and later calls hand them
// out again: for the steps that follow one change of the list (the highlighting, the radar and watch
// mode after a scan or a sort), between which neither the rows nor the watch text can change. Passes
// nest; the answers are dropped when the outermost one ends.
class WatchedRowsPass {
 public:
  WatchedRowsPass();
  ~WatchedRowsPass();
  WatchedRowsPass(const WatchedRowsPass&) = delete;
  WatchedRowsPass& operator=(const WatchedRowsPass&) = delete;
};
