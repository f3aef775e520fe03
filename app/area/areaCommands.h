// The area scan's commands: the submenu "区域扫描" with "3×3" and "5×5" (the size chosen last is
// checked; Ctrl+F5 scans an area of that size again) and "停止区域扫描" (Esc), in the system menu and
// the result list's context menu.
#pragma once

// Registers the commands with the command table (app/ui/commandTable.h).
void registerAreaCommands();
