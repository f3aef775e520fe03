// The program's settings file "Vantelo.ini": where it lives, reading it once at start-up, and writing
// it when a choice has changed.
//
// It lives next to the program when that folder can be written, else in %APPDATA%\Vantelo; start-up
// reads the first of the two that exists. Nothing is written until a choice changes: without a file,
// the program starts as it always did and leaves no file behind. A write replaces the whole file in
// one step (app/ui/atomicFile.h), so two copies of the program never leave a torn file, the last one
// to write wins. A file that had faults when read is kept as "Vantelo.ini.bad" beside the new one at
// the first rewrite.
//
// UI thread only.
#pragma once

#include <string>
#include <string_view>

#include "app/settings/settingsDocument.h"

inline constexpr std::string_view SettingsFileName = "Vantelo.ini";
inline constexpr std::string_view FaultySettingsFileName = "Vantelo.ini.bad";

// The status line's note after start-up read a file with faults.
inline constexpr std::string_view FaultySettingsText = "设置文件有误，已使用默认值";
// The note, once, when the settings went to %APPDATA% because the program's folder cannot be written.
inline constexpr std::string_view SettingsElsewhereText = "程序所在文件夹不能写入，设置保存在 ";

// Reads the settings file; the settings are empty when there is none.
void loadSettings();

// The settings as read and as changed since: the features read their values here and set them here.
SettingsDocument& settings();

// Whether the file read had faults, or a value read from it did (noteFaultySetting).
bool settingsFaulty();
void noteFaultySetting();

// The settings as they are now count as written: start-up, once the choices have been taken from them.
void settingsUnchanged();

// Writes the file when the settings differ from what was read or last written. Gives the note to show
// once on the status line (where the file went instead of the program's folder), or empty text.
std::string saveSettingsIfChanged();

// The full path of the file written or read last, or where the next write goes (UTF-16, for messages
// and tests).
std::wstring settingsFilePath();

// Tests only: forgets everything read and written, and uses `programFolder` and `fallbackFolder` (empty:
// the program's folder and %APPDATA%\Vantelo) from now on.
void resetSettingsForTests(const std::wstring& programFolder = {}, const std::wstring& fallbackFolder = {});
