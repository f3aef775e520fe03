// clearCellColours: drops every colour rule of one list-view control and repaints it.
#pragma once

#include <windows.h>

// The list stays registered; a list that never had a rule is left alone.
void clearCellColours(HWND list);
