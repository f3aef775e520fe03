// The main window's handle, for the parts of the program that need the window itself but do not make
// it: the owner of a clipboard session or of another window, the caption, the parent that the result
// list's custom draw tells. The main window (app/mainWindow.h) sets it when it is created and clears
// it when it is destroyed.
#pragma once

#include <windows.h>

// The main window while it exists, else null.
HWND mainWindow();

// Set by the main window's procedure: the window at WM_CREATE, null at WM_DESTROY.
void setMainWindow(HWND window);

// Shows the pointer the window asks for at the mouse's place now (the wait pointer during a scan),
// without waiting for the mouse to move; nothing when the mouse is not over the window.
void updateMainWindowPointer();
