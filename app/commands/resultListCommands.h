// The result list's commands: its context menu ("复制分享消息", "复制坐标") and its keys (Enter and
// Ctrl+C on the selected row).
#pragma once

// Registers the list's commands with the command table (app/ui/commandTable.h).
void registerResultListCommands();
