// The one list of the features that add commands to the menus and keys: one registration call each,
// whose rows and handlers live in the feature's own file. The main window's own keys stand here too.
//
// A feature adds its commands thus, in its own file: a constexpr Command per command (text, handler,
// state, key), MenuEntry tables made with commandEntry / separatorEntry / submenuEntry, and a
// function that hands them to addMenuEntries (one call per menu: MenuPlace::SystemMenu,
// MenuPlace::ResultList, MenuPlace::NotificationIcon) and its key-only commands to addCommands. That
// function is called below.
#include "app/programCommands.h"

#include <windows.h>

#include "app/area/areaCommands.h"
#include "app/commands/findBox.h"
#include "app/commands/resultListCommands.h"
#include "app/export/announcementCommands.h"
#include "app/export/saveCommands.h"
#include "app/places/placesCommands.h"
#include "app/radar/radarCommands.h"
#include "app/saving/savingCommands.h"
#include "app/scan/scan.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/view/viewCommands.h"
#include "app/watch/watchCommands.h"

namespace {

// F5 scans again, as 扫描 does, and only while 扫描 can be pressed.
CommandState whileScanCanStart() { return {scanCanStart(), false}; }

constexpr Command WindowKeys[] = {
    {"", runScan, whileScanCanStart, {.virtualKey = VK_F5}},
};

}  // namespace

void registerProgramCommands() {
  addCommands(WindowKeys);
  registerResultListCommands();
  registerFindCommands();
  registerSaveCommands();
  registerSavingCommands();
  registerPlacesCommands();
  registerAreaCommands();
  registerRadarCommands();
  registerViewCommands();
  // The record before watch mode: watch mode's items stay the last of the system menu, where the
  // keyboard finds them from the bottom (Alt+Space, Up).
  registerAnnouncementCommands();
  registerWatchCommands();
}
