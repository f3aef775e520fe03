// showMessage: every message box of the program goes through here.
//
// A box has no owner window, the caption "信息：" and is task-modal. Tests install an answerer that
// records the box and returns a button without showing anything.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Shows `text` with the MessageBox `style` (MB_TASKMODAL is added); returns the button pressed.
int showMessage(std::string_view text, unsigned style);

// Replaces the real box, for tests; an empty function restores it.
using MessageAnswerer = std::function<int(std::string_view text, unsigned style)>;
void setMessageAnswerer(MessageAnswerer answerer);
