// The result list's commands. Each acts on the selected row and is greyed while no row is selected,
// so that Enter and Ctrl+C without a selection keep their ordinary meaning (Enter presses 扫描).
#include "app/commands/resultListCommands.h"

#include "app/commands/commandTexts.h"
#include "app/commands/windowCommands.h"
#include "app/ui/clipboard.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"

namespace {

CommandState whileARowIsSelected() { return {selectedRow(ResultList) >= 0, false}; }

// Ctrl+C copies as a copy command does anywhere else: quietly, without the box of the double click.
void copyShareMessage() { putOnClipboard(mainWindow(), shareMessageOf(selectedResultRow())); }

void copyCoordinates() { putOnClipboard(mainWindow(), coordinatesText(selectedResultRow())); }

// The double click's action, with its box: the menu item and Enter on the list.
constexpr Command ShareSelectedRow{
    "复制分享消息", onResultDoubleClicked, whileARowIsSelected, {.virtualKey = VK_RETURN, .whileFocused = &ResultList}};
constexpr Command CopySelectedCoordinates{"复制坐标", copyCoordinates, whileARowIsSelected};

constexpr MenuEntry ListMenu[] = {commandEntry(ShareSelectedRow), commandEntry(CopySelectedCoordinates)};

constexpr Command ListKeys[] = {
    {"", copyShareMessage, whileARowIsSelected, {.virtualKey = 'C', .control = true, .whileFocused = &ResultList}},
};

}  // namespace

void registerResultListCommands() {
  addMenuEntries(MenuPlace::ResultList, ListMenu);
  addCommands(ListKeys);
}
