// The record of announcements ("发现记录"): a small window that lists, newest first, every creature that
// watch mode announced in this run, with the time left of each kept up to date. A double click on a
// row selects that creature in the result list when the list still holds it; "保存…" saves the record in
// the formats of a save.
#pragma once

#include <string>
#include <vector>

#include "app/export/announcementRecord.h"

// Class of the record window.
inline constexpr wchar_t RecordWindowClass[] = L"VanteloRecordWindow";

// Opens the record window (brings it to the front when it is open). Nothing while the main window does
// not exist.
void openAnnouncementRecord();

// True while the record window is shown.
bool announcementRecordOpen();

// Starts listening to watch mode's balloons (once, when the commands are registered).
void listenForAnnouncements();

// The record so far (tests read it).
const AnnouncementRecord& announcementRecord();

// The texts the record window's list shows now, row by row (tests read them).
std::vector<std::array<std::string, RecordColumnCount>> shownRecordRows();

// Forgets the record (tests only, between windows).
void forgetAnnouncementsForTest();
