// The window commands are not in this build yet: the window routes the events here, and the handlers
// do nothing so far.
#include "app/windowCommands.h"

void onUpArrowClicked() {}
void onDownArrowClicked() {}
void onLeftArrowClicked() {}
void onRightArrowClicked() {}
void onCentreClicked() {}
void onResultDoubleClicked() {}
void onResultHeaderClicked(int /*column*/) {}
