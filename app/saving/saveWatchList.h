// Saving the watch list: the text of the watch-list box written back to "特别关注.txt", only when the
// user asks (the command "保存关注列表", Ctrl+S in the box, or 是 when closing with unsaved edits).
//
// The file is written in the form it had when read (app/saving/watchListBytes.h), in one step
// (app/ui/atomicFile.h). Before writing, the user is asked when the write would lose something: the
// file was cut when read (the rest would be gone), it changed on disk since it was read (another
// program's edit would be gone), or GBK cannot hold the text (it is offered as UTF-8 with a mark
// instead). A write that fails says why in a message box and leaves the text in the box.
//
// The text last read or saved is kept, so that closing the window asks once when the box differs from
// it, and never otherwise.
#pragma once

#include "app/watch/watchList.h"

// Start-up: the watch list as read has been put into the box.
void watchListLoaded(const WatchList& list);

// Whether the box's text differs from the text last read or saved.
bool watchListEdited();

// Writes the box's text to the file, asking first where the write would lose something; true when the
// file now holds the box's text.
bool saveWatchList();

// Closing the main window: true when it may close. With unsaved edits it asks once (是 saves and
// closes unless the save fails or is called off, 否 closes without saving, 取消 keeps the window).
bool mayCloseWithWatchList();
