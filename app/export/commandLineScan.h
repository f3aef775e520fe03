// The command line's work: the usage box, a bad line's usage text, or one scan without the window
// whose rows are saved to a file (app/export/commandLine.h reads the line).
#pragma once

#include <windows.h>

#include <optional>

// Does what the program's command line asks and returns the exit code; nothing when the line has no
// arguments, so that the window opens as always. `createWindow` makes the main window, hidden (the
// composition root hands in createMainWindow): an area scan runs in it unseen (one point needs none).
std::optional<int> runCommandLine(HINSTANCE instance, HWND (*createWindow)(HINSTANCE instance));
