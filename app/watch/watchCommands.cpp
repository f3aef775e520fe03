// Watch mode's rows of the command table. An interval's item is checked while watch mode runs at that
// interval; choosing it turns watch mode on, or changes the interval. The icon's menu also scans at
// once (greyed while 扫描 cannot be pressed) and ends the program.
#include "app/watch/watchCommands.h"

#include "app/area/areaTexts.h"
#include "app/ui/commandTable.h"
#include "app/watch/watchChoices.h"
#include "app/watch/watchMode.h"
#include "app/watch/watchTexts.h"

namespace {

template <int Minutes>
void watchEvery() {
  startWatchMode(Minutes);
  watchIntervalChosen(Minutes);
}

template <int Minutes>
CommandState watchingEvery() {
  return {true, watchModeMinutes() == Minutes};
}

CommandState whileWatching() { return {watchModeMinutes() > 0, false}; }

// The texts are watchIntervalText's, for WatchIntervalMinutes in order (the window tests compare them).
constexpr Command WatchEvery1{"1分钟", watchEvery<1>, watchingEvery<1>, {}, true};
constexpr Command WatchEvery2{"2分钟", watchEvery<2>, watchingEvery<2>, {}, true};
constexpr Command WatchEvery5{"5分钟", watchEvery<5>, watchingEvery<5>, {}, true};
constexpr Command WatchEvery10{"10分钟", watchEvery<10>, watchingEvery<10>, {}, true};
constexpr Command StopWatching{StopWatchText, stopWatchMode, whileWatching};
constexpr Command ShowWindow{ShowWindowText, bringMainWindowToFront};
CommandState whileScanCanStart() { return {mayScanNow(), false}; }
constexpr Command ScanNow{ScanNowText, scanNow, whileScanCanStart};
constexpr Command ExitProgram{ExitProgramText, closeMainWindow};
constexpr Command WatchAtStartUp{WatchAtStartUpText, toggleWatchAtStartUp, watchAtStartUpState};
constexpr Command WatchArea{WatchAreaText, toggleWatchArea, watchAreaState};

constexpr MenuEntry Intervals[] = {commandEntry(WatchEvery1),  commandEntry(WatchEvery2), commandEntry(WatchEvery5),
                                   commandEntry(WatchEvery10), separatorEntry(),          commandEntry(WatchAtStartUp),
                                   commandEntry(WatchArea)};

constexpr MenuEntry WatchMenu[] = {submenuEntry(WatchMenuText, Intervals), commandEntry(StopWatching)};

constexpr MenuEntry IconMenu[] = {
    commandEntry(ScanNow),      separatorEntry(),         submenuEntry(WatchMenuText, Intervals),
    commandEntry(StopWatching), separatorEntry(),         commandEntry(ShowWindow),
    separatorEntry(),           commandEntry(ExitProgram)};

}  // namespace

void registerWatchCommands() {
  addMenuEntries(MenuPlace::SystemMenu, WatchMenu);
  addMenuEntries(MenuPlace::ResultList, WatchMenu);
  addMenuEntries(MenuPlace::NotificationIcon, IconMenu);
}
