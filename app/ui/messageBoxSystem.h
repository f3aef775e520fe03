// The system's own message box behind showMessage: MessageBoxW on Windows, a line on stderr elsewhere.
#pragma once

#include <string_view>

// Caption of every box of the program.
inline constexpr std::string_view MessageCaption = "信息：";

// Shows the box and returns the button pressed.
int showSystemMessage(std::string_view text, unsigned style);
