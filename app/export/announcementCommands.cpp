// The record window's row of the command table, checked while the window is shown.
#include "app/export/announcementCommands.h"

#include "app/export/announcementWindow.h"
#include "app/ui/commandTable.h"

namespace {

CommandState checkedWhileOpen() { return {true, announcementRecordOpen()}; }

constexpr Command OpenRecord{"发现记录", openAnnouncementRecord, checkedWhileOpen};

constexpr MenuEntry RecordMenu[] = {commandEntry(OpenRecord)};

}  // namespace

void registerAnnouncementCommands() {
  addMenuEntries(MenuPlace::SystemMenu, RecordMenu);
  addMenuEntries(MenuPlace::NotificationIcon, RecordMenu);
  listenForAnnouncements();
}
