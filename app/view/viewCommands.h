// The 视图 submenu of the system menu: a check item for each view choice (app/view/viewChoices.h), and
// the result list header's context menu with the choices of its columns.
#pragma once

// Registers the submenu and the header's menu with the command table (app/ui/commandTable.h).
void registerViewCommands();
