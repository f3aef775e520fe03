// The record of announcements' command: "发现记录" in the system menu and in the notification icon's
// menu, and the record's listening to watch mode.
#pragma once

void registerAnnouncementCommands();
