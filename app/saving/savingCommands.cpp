// The one row of saving the watch list.
#include "app/saving/savingCommands.h"

#include "app/saving/saveWatchList.h"
#include "app/saving/savingTexts.h"
#include "app/ui/commandTable.h"

namespace {

// The result can be dropped, as saveWatchList itself shows a failure or the saved text.
void saveFromMenu() { saveWatchList(); }

constexpr Command SaveWatchList{
    SaveWatchListText, saveFromMenu, nullptr, {.virtualKey = 'S', .control = true, .whileFocused = &WatchListEdit}};

constexpr MenuEntry SavingMenu[] = {commandEntry(SaveWatchList)};

}  // namespace

void registerSavingCommands() {
  // Both menus take the same entry, so a change to the command reaches both.
  addMenuEntries(MenuPlace::SystemMenu, SavingMenu);
  addMenuEntries(MenuPlace::ResultList, SavingMenu);
}
