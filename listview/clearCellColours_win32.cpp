// The cell colour registry is not in this build yet: with no rule ever set there is nothing to clear,
// and that is what this does.
#include "listview/clearCellColours.h"

void clearCellColours(HWND /*list*/) {}
