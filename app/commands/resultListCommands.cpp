// The result list's commands. Each command of one row acts on the selected row (the focused one of
// several) and is greyed while no row is selected, so that Enter and Ctrl+C without a selection keep
// their ordinary meaning (Enter presses 扫描).
#include "app/commands/resultListCommands.h"

#include "app/commands/commandTexts.h"
#include "app/commands/multiSelect.h"
#include "app/commands/windowCommands.h"
#include "app/ui/clipboard.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"

namespace {

CommandState whileARowIsSelected() { return {oneRowOfTheSelection() >= 0, false}; }

// Ctrl+C copies as a copy command does anywhere else: quietly, without the box of the double click.
void copyShareMessage() { putOnClipboard(mainWindow(), shareMessageOf(selectedResultRow())); }

void copyCoordinates() { putOnClipboard(mainWindow(), coordinatesText(selectedResultRow())); }

// The double click's action, with its box: the menu item and Enter on the list.
constexpr Command ShareSelectedRow{
    "复制分享消息", onResultDoubleClicked, whileARowIsSelected, {.virtualKey = VK_RETURN, .whileFocused = &ResultList}};
constexpr Command CopySelectedCoordinates{"复制坐标", copyCoordinates, whileARowIsSelected};

// Shown only while several rows can be selected (多选).
constexpr Command CopySelectedRows{CopySelectedRowsText,
                                   copySelectedRows,
                                   copySelectedRowsState,
                                   {.virtualKey = 'C', .control = true, .shift = true, .whileFocused = &ResultList}};

constexpr MenuEntry ListMenu[] = {commandEntry(ShareSelectedRow), commandEntry(CopySelectedCoordinates),
                                  commandEntry(CopySelectedRows)};

constexpr Command ListKeys[] = {
    {"", copyShareMessage, whileARowIsSelected, {.virtualKey = 'C', .control = true, .whileFocused = &ResultList}},
    {"", selectAllRows, selectAllRowsState, {.virtualKey = 'A', .control = true, .whileFocused = &ResultList}},
};

}  // namespace

void registerResultListCommands() {
  addMenuEntries(MenuPlace::ResultList, ListMenu);
  addCommands(ListKeys);
}
