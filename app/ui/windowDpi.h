// The DPI of a window and the system metrics that depend on it, on every Windows version the program
// runs on: the per-monitor functions of Windows 10 are looked up at run time, and without them (Windows
// 7 and 8) the system DPI of the screen stands for every window.
#pragma once

#include <windows.h>

// The DPI of the monitor that `window` is on (as the system scales it for this process), or the
// screen's DPI when the system has no per-window DPI.
int dpiOfWindow(HWND window);

// The DPI of the screen (its device context's LOGPIXELSY).
int screenDpi();

// The outer size of a top-level window with these styles whose client area is `clientWidth` x
// `clientHeight`, its frame measured at `dpi`.
SIZE outerSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle, int dpi);

// A new font like the system's message font at `dpi` (the caller owns it), or null.
HFONT createMessageFont(int dpi);
