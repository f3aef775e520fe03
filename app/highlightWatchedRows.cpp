// Watched-creature highlighting. The cell colours it needs are not in this build yet, so for now it
// paints nothing; the scan calls it at its end all the same.
#include "app/highlightWatchedRows.h"

void highlightWatchedRows() {}
