// The radar's one command, checked while the radar is open, in both menus of the main window and on
// F2 (also while the radar itself has the focus, so that the key that opened it closes it again).
#include "app/radar/radarCommands.h"

#include <windows.h>

#include "app/radar/radarWindow.h"
#include "app/ui/commandTable.h"

namespace {

CommandState checkedWhileOpen() { return {true, radarOpen()}; }

constexpr Command ToggleRadar{"雷达窗口", toggleRadar, checkedWhileOpen, {.virtualKey = VK_F2}};

constexpr MenuEntry RadarMenu[] = {commandEntry(ToggleRadar)};

}  // namespace

void registerRadarCommands() {
  addMenuEntries(MenuPlace::SystemMenu, RadarMenu);
  addMenuEntries(MenuPlace::ResultList, RadarMenu);
}
