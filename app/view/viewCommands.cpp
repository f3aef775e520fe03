// The view choices as check items. A choice becomes an item by one line in ViewItems: its Command is
// made from the choice (its text; the choice flipped when chosen; checked while on).
#include "app/view/viewCommands.h"

#include "app/ui/commandTable.h"
#include "app/view/viewChoices.h"

namespace {

template <const ViewChoice& Choice>
void flip() {
  setViewChoice(Choice, !viewChoiceOn(Choice));
}

template <const ViewChoice& Choice>
CommandState checkedWhileOn() {
  return {true, viewChoiceOn(Choice)};
}

template <const ViewChoice& Choice>
constexpr Command CheckItem{Choice.text, flip<Choice>, checkedWhileOn<Choice>};

// The header's menu: the columns that can be shown, as Explorer offers them on its list's header.
constexpr MenuEntry ColumnItems[] = {
    commandEntry(CheckItem<TimeLeftColumnChoice>),
    commandEntry(CheckItem<DistanceColumnChoice>),
};

constexpr MenuEntry ViewItems[] = {
    commandEntry(CheckItem<TimeLeftColumnChoice>),
    commandEntry(CheckItem<DistanceColumnChoice>),
    separatorEntry(),
    commandEntry(CheckItem<SizableWindowChoice>),
    commandEntry(CheckItem<KeepSortChoice>),
    commandEntry(CheckItem<MultiSelectChoice>),
};

constexpr MenuEntry ViewMenu[] = {submenuEntry(ViewMenuText, ViewItems)};

}  // namespace

void registerViewCommands() {
  addMenuEntries(MenuPlace::SystemMenu, ViewMenu);
  addMenuEntries(MenuPlace::ResultHeader, ColumnItems);
}
