// The area scan in the window: one command asks for every point of a 3×3 or 5×5 area around the
// centre in the boxes (app/area/areaGrid.h), one request at a time through the scan's own request, and
// shows the rows of all of them as one list, each creature once.
//
// It is a scan like the one-point scan for everything around it: the scan controls are locked and F5
// does nothing while it runs, its start is told to the readers of the rows, and its end is one change
// of the rows (app/results/rowsChanged.h) with the merged rows, so that the highlighting, the radar
// and watch mode see them as one scan's. Between the points the list fills and the window answers;
// each point's new rows are a change of their own (RowsChange::Cause::AreaPoint) for the highlighting
// and the radar. The status line counts the points, the taskbar button shows the progress, and Esc
// (or the command "停止区域扫描") stops the area after the request in flight.
#pragma once

#include <string>
#include <vector>

#include "app/area/areaRun.h"

// Scans the area of `side` × `side` points (one of AreaSides) around the centre in the boxes; returns
// when the area has ended; true then. Does nothing while a scan runs. A centre that is not a number is
// refused with a status line that says why; nothing else changes then. False when it did not run.
bool runAreaScan(int side);

// The size of the last area scanned (or chosen), 3 until one is.
int lastAreaSide();
void setLastAreaSide(int side);

// True while an area scan runs.
bool areaScanRunning();

// Stops the running area after its request in flight; nothing when none runs.
void stopAreaScan();

// How the last area that ran went: its points, which answered and which failed, why, and whether it
// was stopped. Null before the first area (and while one runs, the one running).
const AreaRun* lastAreaRun();

// Whether the last area was refused (its centre was not a number) and why, empty text when it was not.
const std::string& lastAreaRefusal();
