// onWindowCreated: prepares the main window once all its controls exist.
#pragma once

#include "app/watch/watchList.h"

// Disables the five navigation buttons (按钮2 to 按钮6, in order) and shows the watch-list file, up to
// its first zero byte and at most WatchListBoundBytes of it, in "编辑框3"; a file cut at the bound
// leaves WatchListCutText in the status line. A missing file leaves the box empty, without a message.
void onWindowCreated();
