// The size of the main window while it can be sized ("可调整窗口大小"), kept in the settings file
// ([window] width and height: the outer size it had when not maximised, in pixels at 96 DPI; maximized:
// 1 when it was left maximised). The window opens at that size, centred on the screen as always, and
// maximised again when it was left so. Without the choice nothing is kept or used, and the window has
// its fixed size.
#pragma once

// Start-up, once the view choices are applied: the kept size, when the window can be sized.
void restoreMainWindowSize();

// How the window is first shown, given how the program was asked to show it: maximised when it was
// left maximised and the program was asked for a plain show (not minimised, not hidden).
int firstShowCommand(int asked);

// Puts the window's size into the settings, when it can be sized.
void collectMainWindowSize();
