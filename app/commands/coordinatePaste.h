// Pasting a coordinate pair into a coordinate box: a latitude and a longitude pasted together
// ("37.809297,-122.466856", text/coordinatePair.h) into 编辑框1 or 编辑框2 go into both boxes, the latitude
// into 编辑框1 and the longitude into 编辑框2, in narrow characters. Any other text is pasted as the box
// pastes it. Every paste of the box counts (Ctrl+V, Shift+Insert, the box's context menu): each is a
// WM_PASTE to the box, and Shift+Insert is looked at too, since not every edit box makes it one. Windows
// only.
#pragma once

#include <windows.h>

// Makes the two coordinate boxes of the main window take pairs; called once they exist. Each box lets
// go of it when it is destroyed.
void acceptCoordinatePairs();

// A paste into `box`, one of the two coordinate boxes: true when the clipboard held a pair and both
// boxes now hold it; false when the box is to paste as it always does.
bool pasteCoordinatePair(HWND box);
