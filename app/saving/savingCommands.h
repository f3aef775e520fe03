// Saving the watch list from the menus: "保存关注列表" in the system menu and the result list's context
// menu, and Ctrl+S while the watch-list box has the focus.
#pragma once

void registerSavingCommands();
