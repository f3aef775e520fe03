// The result list's commands: its context menu ("复制分享消息", "复制坐标", and "复制选中行" while several
// rows can be selected) and its keys (Enter and Ctrl+C on the selected row; Ctrl+A and Ctrl+Shift+C
// with several, app/commands/multiSelect.h).
#pragma once

// Registers the list's commands with the command table (app/ui/commandTable.h).
void registerResultListCommands();
