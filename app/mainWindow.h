// The main window "Vantelo": its controls, their places and settings, and which handler each event
// runs. The controls are reached by form name through app/controls.h once the window exists.
#pragma once

#include <windows.h>

// Window class name of the main window.
inline constexpr wchar_t MainWindowClass[] = L"VanteloMainWindow";

// Creates the main window (hidden) with all its controls; onWindowCreated has run when it returns.
// Null when the window cannot be created.
HWND createMainWindow(HINSTANCE instance);

// The main window while it exists, else null.
HWND mainWindow();

// Shows the pointer the window asks for at the mouse's place now (the wait pointer during a scan),
// without waiting for the mouse to move; nothing when the mouse is not over the window.
void updateMainWindowPointer();

// Start-up: the settings, the main window, then the message loop until the window is closed.
// Returns the program's exit code.
int runProgram(HINSTANCE instance, int showCommand);
