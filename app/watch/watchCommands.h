// Watch mode's commands: the submenu "自动扫描" with the intervals as radio items and "停止自动扫描", in
// the system menu and the result list's context menu; the notification icon's menu has them too, and
// "显示窗口".
#pragma once

// Registers the commands with the command table (app/ui/commandTable.h).
void registerWatchCommands();
