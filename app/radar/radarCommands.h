// The radar window's command: open or close it from the system menu, the result list's context menu
// and F2.
#pragma once

void registerRadarCommands();
