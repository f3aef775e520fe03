// The radar's choices kept in the settings file ([radar]): whether it was open when the program last
// ran ("open") and its place and size on the screen ("left", "top", "width", "height", the outer
// rectangle in screen pixels). A place is used only on a monitor that exists now; without one the radar
// opens beside the main window, as it always did.
#pragma once

#include <windows.h>

// Start-up: opens the radar when it was open. A place off every monitor counts as a fault of the file.
void restoreRadarChoices();

// The radar window has just been made: it takes the kept place when there is a usable one.
void placeRadarAsKept(HWND radar);

// Puts the radar's state, once it has been made, into the settings.
void collectRadarChoices();
