// Help for the controls whose visible text says little: a tooltip on each navigation button saying
// what it does, and the names a screen reader says for those buttons and for the result list. The
// visible texts stay the arrows.
#pragma once

#include <windows.h>

// Adds the tooltips and the names; the main window calls it once its controls exist. The tooltip
// window is owned by `window` and goes with it.
void addControlHelp(HWND window);

// Drops the names again (the main window calls it while its controls still exist).
void removeControlHelp();

// The tooltip window of the main window, or null.
HWND controlTooltips();

// The outcome of giving the names: S_OK when the system's annotation service took every one, else its
// failure (Wine's service answers E_NOTIMPL: there the screen reader hears the visible texts).
HRESULT accessibleNamesResult();
