// registerWindowClass: the one way the program's windows register their classes.
#pragma once

#include <windows.h>

// Registers `windowClass` (its cbSize need not be set) unless its instance has a class of that name
// already: a window made again, as after closing and opening it, or a main window made anew, as in the
// tests, finds its class there. True when the class is registered afterwards.
bool registerWindowClass(const WNDCLASSEXW& windowClass);
