// The area scan's rows of the command table.
#include "app/area/areaCommands.h"

#include <windows.h>

#include "app/area/areaChoices.h"
#include "app/area/areaScan.h"
#include "app/area/areaTexts.h"
#include "app/scan/scan.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"

namespace {

// An area can start when a scan by 扫描 could.
bool scanCanStart() { return controlEnabled(ScanButton) && !scanRunning(); }

// The side is a template argument, so each size has its own function without parameters for the
// command table.
template <int Side>
void scanAreaOf() {
  // Stored before the scan starts, so the choice is kept even when runAreaScan then refuses the
  // centre.
  areaSideChosen(Side);
  runAreaScan(Side);
}

template <int Side>
CommandState areaOf() {
  return {scanCanStart(), lastAreaSide() == Side};
}

// Reads the side when the command runs, so it follows the latest choice or the restored setting.
void scanLastArea() { runAreaScan(lastAreaSide()); }
CommandState whileScanCanStart() { return {scanCanStart(), false}; }
// Not tied to scanCanStart: a running area locks the scan controls, just when stopping has to be
// possible.
CommandState whileAreaRuns() { return {areaScanRunning(), false}; }

// The texts are areaSideText's, for AreaSides in order.
constexpr Command AreaOf3{"3×3", scanAreaOf<3>, areaOf<3>, {}, true};
constexpr Command AreaOf5{"5×5", scanAreaOf<5>, areaOf<5>, {}, true};
constexpr Command StopArea{StopAreaText, stopAreaScan, whileAreaRuns, {.virtualKey = VK_ESCAPE}};

constexpr MenuEntry Sizes[] = {commandEntry(AreaOf3), commandEntry(AreaOf5), separatorEntry(), commandEntry(StopArea)};
constexpr MenuEntry AreaMenu[] = {submenuEntry(AreaMenuText, Sizes)};

// Registered apart from AreaMenu, so the shortcut adds no entry to either menu.
constexpr Command AreaKeys[] = {
    {"", scanLastArea, whileScanCanStart, {.virtualKey = VK_F5, .control = true}},
};

}  // namespace

void registerAreaCommands() {
  addMenuEntries(MenuPlace::SystemMenu, AreaMenu);
  addMenuEntries(MenuPlace::ResultList, AreaMenu);
  addCommands(AreaKeys);
}
