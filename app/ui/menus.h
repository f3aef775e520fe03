// The program's menus and command keys on Windows: the commands of app/ui/commandTable.h made into the
// system menu's items, the result list's context menu and the notification icon's menu, and their
// keys taken from the UI thread's messages before anything else sees them.
#pragma once

#include <windows.h>

#include "app/ui/commandTable.h"

// Appends the system menu's commands to the system menu of `window`, after a separator.
void installSystemMenuCommands(HWND window);

// The system menu of `window` is opening (WM_INITMENUPOPUP for the window menu): its commands are
// built anew, so that the items that come and go (the favourite places) are those of this moment.
void rebuildSystemMenuCommands(HWND window);

// Shows the menu of `place` at `screen` (screen coordinates) for `owner`, and runs the command chosen.
// Nothing is shown when the place has no entries.
void showCommandMenu(MenuPlace place, HWND owner, POINT screen);

// WM_INITMENUPOPUP: brings the enabled and checked state of every known command in `menu` up to date.
void refreshCommandStates(HMENU menu);

// A key message of the main window or one of its controls: runs the command of the key when one is
// enabled now, and then the message must not be delivered (true). Any other message gives false.
bool runCommandKey(const MSG& message, HWND mainWindow);
