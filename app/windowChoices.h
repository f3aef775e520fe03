// The main window's own choice in the 视图 submenu: "可调整窗口大小" (off by default, kept in the settings
// file as [window] sizable). On, the window has a sizing border and a maximise box; off, the fixed
// border and size it always had.
#pragma once

#include <string_view>

#include "app/ui/commandTable.h"

inline constexpr std::string_view SizableWindowText = "可调整窗口大小";

// The check item: flips the choice, keeps it and gives the window its border.
void toggleSizableWindow();
CommandState sizableWindowState();

// Start-up: the window gets the border the settings keep.
void restoreWindowChoices();
