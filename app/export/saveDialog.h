// The system's save dialog for the rows: the file types of the format table, the folder and type of
// the last saving offered again (kept in the settings file for later runs), and the system's own question before a file
// is replaced.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/export/exportFormat.h"

// The dialog's title (GBK).
inline constexpr std::string_view SaveDialogTitle = "保存扫描结果";

struct SaveChoice {
  std::wstring path;
  ExportFormat format = ExportFormat::Csv;
};

// Asks where to save; nothing when the user cancels. A name typed with the extension of one of the
// types is saved as that type; a name without an extension gets the one of the chosen type.
std::optional<SaveChoice> askWhereToSave(HWND owner);

// Forgets the remembered folder and type (tests only).
// With `fromSettings`, the next dialog takes them from the settings file's values, as a new run does.
void forgetSaveDialogChoicesForTest(bool fromSettings = false);
