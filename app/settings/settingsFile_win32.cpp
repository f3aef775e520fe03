// The settings file on disk: found, read, written.
#include "app/settings/settingsFile.h"

#include <windows.h>

#include "app/ui/atomicFile.h"
#include "app/ui/programDirectory.h"
#include "text/codePage.h"

namespace {

// The settings of this run and what the file holds, as far as this program knows.
struct SettingsState {
  SettingsDocument document;
  std::string writtenText;  // the document's text when it was read or last written
  std::wstring path;        // the file read or last written, empty when there was none
  bool faulty = false;
  bool faultyFileOnDisk = false;  // the faulty file is still there, to be kept as .bad at the next write
  bool toldElsewhere = false;
  std::wstring programFolderForTests;
  std::wstring fallbackFolderForTests;
};
SettingsState Settings;

std::wstring programFolder() {
  return Settings.programFolderForTests.empty() ? programDirectory() : Settings.programFolderForTests;
}

std::wstring fallbackFolder() {
  if (!Settings.fallbackFolderForTests.empty()) return Settings.fallbackFolderForTests;
  wchar_t appData[MAX_PATH * 2] = {};
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, static_cast<DWORD>(std::size(appData)));
  if (length == 0 || length >= std::size(appData)) return {};
  return std::wstring(appData, length) + L"\\Vantelo";
}

std::wstring fileIn(const std::wstring& folder) {
  return folder.empty() ? std::wstring() : folder + L"\\" + toWide(SettingsFileName);
}

bool exists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

}  // namespace

void loadSettings() {
  for (const std::wstring& path : {fileIn(programFolder()), fileIn(fallbackFolder())}) {
    if (!exists(path)) continue;
    SettingsReading reading = readSettings(readFileAtWidePath(path, MaxSettingsBytes + 1));
    Settings.document = std::move(reading.document);
    Settings.faulty = Settings.faultyFileOnDisk = reading.faulty;
    Settings.path = path;
    break;
  }
  Settings.writtenText = Settings.document.text();
}

SettingsDocument& settings() { return Settings.document; }

bool settingsFaulty() { return Settings.faulty; }

void noteFaultySetting() { Settings.faulty = Settings.faultyFileOnDisk = !Settings.path.empty(); }

void settingsUnchanged() { Settings.writtenText = Settings.document.text(); }

std::string saveSettingsIfChanged() {
  const std::string text = Settings.document.text();
  if (text == Settings.writtenText) return {};
  // Where the file was read, while that folder can be written; else next to the program; else the
  // user's own folder, made when it is not there.
  std::wstring target;
  if (!Settings.path.empty() && folderWritable(folderOf(Settings.path))) {
    target = Settings.path;
  } else if (const std::wstring folder = programFolder(); !folder.empty() && folderWritable(folder)) {
    target = fileIn(folder);
  } else if (const std::wstring fallback = fallbackFolder(); !fallback.empty()) {
    CreateDirectoryW(fallback.c_str(), nullptr);
    target = fileIn(fallback);
  }
  if (target.empty()) return {};
  const bool keepFaulty = Settings.faultyFileOnDisk && target == Settings.path;
  const std::wstring backup = keepFaulty ? folderOf(target) + L"\\" + toWide(FaultySettingsFileName) : std::wstring();
  if (writeFileAtomically(target, text, backup) != WriteOutcome::Written) return {};
  Settings.writtenText = text;
  if (keepFaulty) Settings.faultyFileOnDisk = false;
  Settings.path = target;
  if (folderOf(target) == programFolder() || Settings.toldElsewhere) return {};
  Settings.toldElsewhere = true;
  return std::string(SettingsElsewhereText) + fromWide(target);
}

std::wstring settingsFilePath() { return Settings.path.empty() ? fileIn(programFolder()) : Settings.path; }

void resetSettingsForTests(const std::wstring& programFolderForTests, const std::wstring& fallbackFolderForTests) {
  Settings = {};
  Settings.programFolderForTests = programFolderForTests;
  Settings.fallbackFolderForTests = fallbackFolderForTests;
}
