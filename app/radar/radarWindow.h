// The radar window "Vantelo 雷达": the last scan's rows drawn around the scan's centre, north up, with
// distance rings, a scale and one dot per row (app/radar/radarPicture.h lays it out). Watched rows, by the
// rule the highlighting paints by, are larger, red and named; a row whose disappear time has passed is
// drawn grey. The dot under the pointer shows a tip (name, distance, direction, time left); a click on a
// dot selects its row in the list, a double click does what a double click on that row does; the list's
// selected row is marked by a ring.
//
// A resizable top-level window owned by the main window, so it stays above it and goes with it. It is
// made the first time it is opened, beside the main window where the screen has room
// (app/radar/radarPlacement.h) unless the settings keep a place (app/radar/radarChoices.h), and only
// hidden when it is closed (at once, before anything else), so that it opens again where the user left it.
#pragma once

#include <windows.h>

#include <string>

#include "app/results/rowsChanged.h"

inline constexpr wchar_t RadarWindowClass[] = L"VanteloRadarWindow";

// The colour of a watched row's dot.
inline constexpr COLORREF WatchedDotColour = RGB(0xE0, 0x20, 0x20);

// Opens the radar when it is closed, closes it when it is open.
void toggleRadar();
void openRadar();
void closeRadar();
bool radarOpen();

// The radar window while it exists (open or closed), else null.
HWND radarWindow();

// The rows have changed (app/results/rowsChanged.h): takes their reading, with the list's selection,
// and redraws. Does nothing while the radar is closed (opening it takes the last change's reading, the
// list is not read again). Rows added after those it shows (an area's point) are added to what it
// shows, their dots and the squares that changed drawn over the picture it has, as long as the picture
// keeps its scale and its names' places.
void radarRowsChanged(const ResultRows& rows, const RowsChange& change);

// How often the picture has been drawn whole since the program started (the rest were drawn in part).
int radarPicturesDrawnWhole();

// The list's selection has changed: the mark goes to the selected row's dot.
void radarSelectionChanged();

// The result row whose dot is at `point` of the radar's client area, or -1.
int radarRowAt(POINT point);

// The tip of the dot at `point` of the radar's client area, or empty text where there is no dot.
std::string radarTipAt(POINT point);
