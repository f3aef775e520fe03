// Delivery of one message taken from the UI thread's queue, by the message loop and by the scan's
// wait alike, so that the keyboard works the same during a scan as between scans.
#pragma once

#include <windows.h>

// Gives the main window's keyboard messages to the dialog manager first (Tab and Shift+Tab move the
// focus, Enter presses the default button, see the main window), and translates and dispatches every
// other message.
void dispatchUiMessage(MSG& message);
