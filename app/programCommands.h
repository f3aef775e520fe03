// registerProgramCommands: every feature's commands, menus and keys, registered with the command
// table (app/ui/commandTable.h) before the main window is made.
#pragma once

void registerProgramCommands();
