// The watch items, made for whichever menu shows them, with the state of the moment.
#include "app/watchMenu.h"

#include <iterator>
#include <string>

#include "app/watchMode.h"
#include "app/watchTexts.h"
#include "text/codePage.h"

// Position k ties the two tables together: WatchIntervalCommands[k] is the identifier for
// WatchIntervalMinutes[k], both when the items are built and when a chosen identifier is turned
// back into an interval. The assertion catches tables of unequal length, but not a changed order.
static_assert(std::size(WatchIntervalCommands) == std::size(WatchIntervalMinutes));

void appendWatchMenu(HMENU menu, int minutesOn) {
  HMENU intervals = CreatePopupMenu();
  if (!intervals) return;
  for (std::size_t k = 0; k < std::size(WatchIntervalMinutes); ++k) {
    const std::wstring text = toWide(watchIntervalText(WatchIntervalMinutes[k]));
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_STATE;
    item.fType = MFT_STRING | MFT_RADIOCHECK;
    // A `minutesOn` of 0 equals no interval, so nothing is checked; 5 checks the third item,
    // 0x5030.
    item.fState = WatchIntervalMinutes[k] == minutesOn ? MFS_CHECKED : MFS_UNCHECKED;
    item.wID = static_cast<UINT>(WatchIntervalCommands[k]);
    item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    InsertMenuItemW(intervals, GetMenuItemCount(intervals), TRUE, &item);
  }
  // Once attached, the submenu is destroyed together with `menu`, so it is not destroyed here.
  AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(intervals), toWide(WatchMenuText).c_str());
  AppendMenuW(menu, MF_STRING | (minutesOn ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(StopWatchCommand),
              toWide(StopWatchText).c_str());
}

bool runWatchMenuCommand(int command) {
  for (std::size_t k = 0; k < std::size(WatchIntervalCommands); ++k) {
    if (WatchIntervalCommands[k] == command) {
      startWatchMode(WatchIntervalMinutes[k]);
      return true;
    }
  }
  // ShowWindowCommand also gives false here.
  if (command != StopWatchCommand) return false;
  stopWatchMode();
  return true;
}
