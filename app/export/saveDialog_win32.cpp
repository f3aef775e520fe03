// GetSaveFileNameW with OFN_OVERWRITEPROMPT: an existing file is replaced only after the dialog's own
// question. The folder and the type of the last saving are offered again, in this run and, through the
// settings file ([save] folder=, type=), in the next ones.
#include "app/export/saveDialog.h"

#include <commdlg.h>

#include <string>
#include <utility>
#include <vector>

#include "app/settings/settingsFile.h"
#include "text/codePage.h"
#include "text/systemLibrary.h"

namespace {

using GetSaveFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

// GetSaveFileNameW of the common dialog library, loaded on the first save rather than when the
// process starts (the library brings the common controls with it, which a process that makes no window
// should not load); null when it cannot be loaded. The library stays loaded.
GetSaveFileNameFunction saveFileNameDialog() {
  static const auto function = [] {
    const HMODULE library = loadSystemLibrary(L"comdlg32.dll");
    return library ? reinterpret_cast<GetSaveFileNameFunction>(
                         reinterpret_cast<void*>(GetProcAddress(library, "GetSaveFileNameW")))
                   : nullptr;
  }();
  return function;
}

// The folder and the type the last saving of this run used; empty and the first type at start.
std::wstring LastFolder;
int LastTypeIndex = 1;  // 1-based, as the dialog counts its types
// Whether this run has taken the folder and type kept in the settings file yet.
bool KeptChoicesTaken = false;

// The settings file's section and keys for them.
constexpr std::string_view SettingsSection = "save";
constexpr std::string_view FolderKey = "folder";
constexpr std::string_view TypeKey = "type";

// "类型 (*.csv)\0*.csv\0...\0\0" from the format table.
std::wstring typeFilter() {
  std::wstring filter;
  for (const ExportFormatInfo& info : ExportFormats) {
    const std::wstring pattern = L"*." + toWide(info.extension);
    filter += toWide(info.typeName) + L" (" + pattern + L")";
    filter.push_back(L'\0');
    filter += pattern;
    filter.push_back(L'\0');
  }
  filter.push_back(L'\0');
  return filter;
}

bool hasExtension(const std::wstring& path) {
  const std::size_t name = path.find_last_of(L"\\/");
  const std::size_t dot = path.find_last_of(L'.');
  return dot != std::wstring::npos && (name == std::wstring::npos || dot > name) && dot + 1 < path.size();
}

// The 1-based index of the type whose extension `path` ends with (without case), or 0.
int typeIndexOfExtension(const std::wstring& path) {
  if (!hasExtension(path)) return 0;
  const std::wstring extension = path.substr(path.find_last_of(L'.') + 1);
  for (int index = 0; index < static_cast<int>(std::size(ExportFormats)); ++index) {
    if (lstrcmpiW(extension.c_str(), toWide(ExportFormats[index].extension).c_str()) == 0) return index + 1;
  }
  return 0;
}

// The folder and type of the last saving of an earlier run, as the settings file keeps them.
void takeKeptChoices(int typeCount) {
  if (std::exchange(KeptChoicesTaken, true)) return;
  const SettingsDocument& kept = settings();
  if (const std::optional<std::string> folder = kept.value(SettingsSection, FolderKey)) {
    const std::u16string wide = utf16FromUtf8(*folder);
    LastFolder.assign(wide.begin(), wide.end());
  }
  bool faulty = false;
  if (const std::optional<long long> type = integerSetting(kept, SettingsSection, TypeKey, 1, typeCount, faulty)) {
    LastTypeIndex = static_cast<int>(*type);
  }
}

// Keeps the folder and type of this saving for later runs.
void keepChoices() {
  SettingsDocument& kept = settings();
  kept.set(SettingsSection, FolderKey, utf16ToUtf8(std::u16string(LastFolder.begin(), LastFolder.end())));
  kept.set(SettingsSection, TypeKey, std::to_string(LastTypeIndex));
}

}  // namespace

std::optional<SaveChoice> askWhereToSave(HWND owner) {
  const int typeCount = static_cast<int>(std::size(ExportFormats));
  takeKeptChoices(typeCount);
  if (LastTypeIndex < 1 || LastTypeIndex > typeCount) LastTypeIndex = 1;
  const ExportFormatInfo& offered = ExportFormats[LastTypeIndex - 1];
  std::vector<wchar_t> name(32768, L'\0');
  const std::wstring suggested = toWide("扫描结果");
  suggested.copy(name.data(), suggested.size());
  const std::wstring filter = typeFilter();
  const std::wstring defaultExtension = toWide(offered.extension);
  const std::wstring title = toWide(SaveDialogTitle);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(LastTypeIndex);
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = LastFolder.empty() ? nullptr : LastFolder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = defaultExtension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN |
                 OFN_NOCHANGEDIR;
  const GetSaveFileNameFunction getSaveFileName = saveFileNameDialog();
  if (!getSaveFileName || !getSaveFileName(&dialog)) return std::nullopt;

  SaveChoice choice;
  choice.path = name.data();
  const int chosen = static_cast<int>(dialog.nFilterIndex);
  LastTypeIndex = chosen >= 1 && chosen <= typeCount ? chosen : 1;
  // A name typed with the extension of one of the types is saved as that type ("x.gpx" is GPX, whatever
  // the list of types showed); any other name gets the chosen type and its extension.
  if (const int typed = typeIndexOfExtension(choice.path)) {
    LastTypeIndex = typed;
  } else if (!hasExtension(choice.path)) {
    choice.path += L"." + toWide(ExportFormats[LastTypeIndex - 1].extension);
  }
  choice.format = ExportFormats[LastTypeIndex - 1].format;
  const std::size_t folderEnd = choice.path.find_last_of(L"\\/");
  if (folderEnd != std::wstring::npos) LastFolder = choice.path.substr(0, folderEnd);
  keepChoices();
  return choice;
}

void forgetSaveDialogChoicesForTest(bool fromSettings) {
  LastFolder.clear();
  LastTypeIndex = 1;
  KeptChoicesTaken = !fromSettings;
}
