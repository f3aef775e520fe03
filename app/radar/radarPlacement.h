// Where the radar first opens: beside the main window, on the main window's monitor, where it hides
// nothing of it. To the right when the monitor's work area has room there, else to the left, else
// below; where none of the three has room, at the place of the work area where it overlaps the main
// window least. Apart from any window, so that the choice is tested natively; the radar window asks it
// with the rectangles Windows gives (app/radar/radarWindow_win32.cpp).
#pragma once

#include "app/radar/labelPlacement.h"

// A rectangle of screen pixels, right and bottom exclusive: the kind of rectangle a label's is.
using ScreenBox = LabelBox;

// The pixels two rectangles share, 0 when they do not meet.
long long sharedArea(const ScreenBox& a, const ScreenBox& b);

// The radar's outer rectangle, `width` x `height`, for a main window at `main` on a monitor whose work
// area (the screen less the taskbar) is `work`, `gap` pixels from the main window when beside it:
// - right: level with the main window's top, when it fits between the main window and the work area's
//   right edge;
// - else left, likewise; else below, level with the main window's left edge, when it fits above the
//   work area's bottom;
// - else the place inside the work area with the fewest pixels over the main window (the first of the
//   places beside, then of the work area's corners, where several share the least).
// Beside or below, the place is moved along the main window's edge as far as it must to stay inside the
// work area. A radar larger than the work area lies at its top left corner.
ScreenBox radarPlaceBeside(const ScreenBox& main, int width, int height, const ScreenBox& work, int gap);
