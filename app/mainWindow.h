// The main window "Vantelo": its controls, their places and settings, and which handler each event
// runs. The controls are reached by form name through app/ui/controls.h once the window exists, the
// window itself through app/mainWindowHandle.h.
#pragma once

#include <windows.h>

// Window class name of the main window.
inline constexpr wchar_t MainWindowClass[] = L"VanteloMainWindow";

// Creates the main window (hidden) with all its controls; onWindowCreated has run when it returns.
// Null when the window cannot be created.
HWND createMainWindow(HINSTANCE instance);

// Start-up: the settings, the main window, then the message loop until the window is closed.
// Returns the program's exit code.
int runProgram(HINSTANCE instance, int showCommand);

// Gives the main window a sizing border and a maximise box (the choice "可调整窗口大小"), or the fixed
// border back at the fixed size. The window that is made has the fixed border.
void setMainWindowSizable(bool sizable);
bool mainWindowSizable();
