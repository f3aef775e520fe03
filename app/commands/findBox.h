// The find of the result list: Ctrl+F opens a small box beside the list ("查找"), where a creature
// ID or a part of a name is typed; Enter (or "查找下一个") selects the next row it names and scrolls the
// list to show it, going on from the top after the last row; F3 finds the next one again, in the box or
// in the main window. The selection stays in sight in the list while the box has the focus. The box is
// hidden, not destroyed, when it is closed (Escape, "关闭"), and goes with the main window.
#pragma once

#include <windows.h>

#include <string_view>

// The texts of the box.
inline constexpr std::string_view FindCaption = "查找";
inline constexpr std::string_view NothingFoundText = "找不到：";

// Registers Ctrl+F and F3 with the command table.
void registerFindCommands();

// The box while it exists (shown or hidden), else null: the message loop hands it its keys.
HWND findBoxWindow();

// What Ctrl+F and F3 run.
void openFindBox();
void findNextRow();
