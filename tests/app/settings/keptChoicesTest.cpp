// The choices kept in the settings file, in the real window with real files: a fresh folder starts and
// ends as before and leaves no file; choices made are in the file at most a second later and back at
// the next start; keys the program does not know stay; a file with faults gives the defaults, one note,
// and is kept as Vantelo.ini.bad at the next write; a folder that cannot be written sends the file to the
// user's own folder, said once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/keptChoices.h"
#include "app/mainWindow.h"
#include "app/radar/radarWindow.h"
#include "app/settings/settingsFile.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/watch/watchChoices.h"
#include "app/watch/watchMode.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"
#include "tools/wine/remoteWindow.h"

namespace {

std::string bytesOf(const std::wstring& path) {
  const FileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return "(none)";
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

void writeBytes(const std::wstring& path, std::string_view bytes) {
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(file);
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void choose(std::string_view text) {
  const std::vector<MenuItemView> menu = menuOf(MenuPlace::SystemMenu);
  const MenuItemView* item = findMenuItem(menu, text);
  ASSERT_NE(item, nullptr) << gbkToUtf8(text);
  ASSERT_TRUE(runCommandWithId(item->id));
}

class KeptChoices : public MainWindowTest {
 protected:
  void SetUp() override {
    setWatchMinuteForTests(60000);
    MainWindowTest::SetUp();
    folder_ = ownDirectory() + L"\\settings-test";
    fallback_ = ownDirectory() + L"\\settings-test-appdata";
    for (const std::wstring& dir : {folder_, fallback_}) {
      CreateDirectoryW(dir.c_str(), nullptr);
      for (const wchar_t* name : {L"\\Vantelo.ini", L"\\Vantelo.ini.bad"}) DeleteFileW((dir + name).c_str());
    }
    resetSettingsForTests(folder_, fallback_);
  }
  void TearDown() override {
    stopKeepingChoices();
    MainWindowTest::TearDown();
    resetSettingsForTests();
    setWatchMinuteForTests(MillisecondsPerWatchMinute);
  }

  std::wstring file() const { return folder_ + L"\\Vantelo.ini"; }

  // As the program starts: the window, then the kept choices.
  void start() {
    startProgramAgain();
    pumpMessages();
  }
  // As the program ends: the window closed by its close box.
  void close() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(window_));
    dropWaitingMessages();
  }
  void restart() {
    close();
    resetSettingsForTests(folder_, fallback_);
    start();
  }

  std::wstring folder_, fallback_;
};

// Without a settings file the program starts as it always did, and a run in which no choice changes
// writes nothing.
TEST_F(KeptChoices, AFreshFolderStartsAsBeforeAndWritesNothing) {
  DestroyWindow(window_);
  start();
  EXPECT_EQ(controlText(StatusLabel), "欢迎使用本工具，Quillmark");
  EXPECT_EQ(controlText(LatitudeEdit), "37.807976");
  EXPECT_EQ(controlText(LongitudeEdit), "-122.475876");
  EXPECT_EQ(watchModeMinutes(), 0);
  EXPECT_FALSE(radarOpen());
  pumpFor(1500);  // more than one tick of the keeping
  EXPECT_FALSE(exists(file()));
  close();
  EXPECT_FALSE(exists(file()));
  EXPECT_FALSE(exists(fallback_ + L"\\Vantelo.ini"));
  EXPECT_TRUE(messages_.empty());
}

// Watch mode's interval and its start with the program, the radar's open state and place: in the file
// a second after the choice, and back at the next start.
TEST_F(KeptChoices, ChoicesAreInTheFileAndBackAtTheNextStart) {
  DestroyWindow(window_);
  start();
  choose("5分钟");
  choose(WatchAtStartUpText);
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::SystemMenu), WatchAtStartUpText)->checked);
  ASSERT_TRUE(pumpUntil([&] { return bytesOf(file()).find("startWithProgram=1") != std::string::npos; }));
  EXPECT_NE(bytesOf(file()).find("[watch]\r\nminutes=5\r\n"), std::string::npos) << bytesOf(file());
  openRadar();
  SetWindowPos(radarWindow(), nullptr, 40, 30, 300, 320, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT placed{};
  GetWindowRect(radarWindow(), &placed);
  restart();
  EXPECT_EQ(watchModeMinutes(), 5);
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::SystemMenu), WatchAtStartUpText)->checked);
  ASSERT_TRUE(radarOpen());
  RECT place{};
  GetWindowRect(radarWindow(), &place);
  EXPECT_EQ(place.left, placed.left);
  EXPECT_EQ(place.top, placed.top);
  EXPECT_EQ(place.right - place.left, placed.right - placed.left);
  EXPECT_EQ(place.bottom - place.top, placed.bottom - placed.top);
  EXPECT_EQ(controlText(StatusLabel).find(FaultySettingsText), std::string::npos);

  // Unchecked, and the radar closed: the next start is the program's own again, watch mode off.
  choose(WatchAtStartUpText);
  closeRadar();
  stopWatchMode();
  restart();
  EXPECT_EQ(watchModeMinutes(), 0);
  EXPECT_FALSE(radarOpen());
}

// Keys and sections the program does not know, comments and blank lines stay where they were.
TEST_F(KeptChoices, WhatTheProgramDoesNotKnowIsKept) {
  const std::string original =
      "; written by hand\r\n[watch]\r\nminutes=2\r\nlater=yes\r\n\r\n[someone else]\r\nx = 1\r\n";
  writeBytes(file(), original);
  DestroyWindow(window_);
  start();
  choose(WatchAtStartUpText);
  close();
  EXPECT_EQ(bytesOf(file()),
            "; written by hand\r\n[watch]\r\nminutes=2\r\nlater=yes\r\nstartWithProgram=1\r\n\r\n[someone else]\r\nx = "
            "1\r\n");
  EXPECT_FALSE(exists(folder_ + L"\\Vantelo.ini.bad"));
}

// A file with faults: the default for what is bad, one note on the status line, the rest used; the
// file as it was is kept as Vantelo.ini.bad when the file is next written, and not before.
TEST_F(KeptChoices, AFileWithFaultsGivesDefaultsOneNoteAndIsKeptAsBad) {
  std::string huge(10 << 20, 'x');
  const struct {
    const char* what;
    std::string file;
    int minutes;  // watch mode at the start, from what was good
  } cases[] = {
      {"binary", std::string("\x00\x01\x02\xFF\xFE[watch]\r\n", 12), 0},
      {"10 MB long", "[watch]\r\nstartWithProgram=1\r\n" + huge, 0},
      {"a key twice", "[watch]\r\nstartWithProgram=1\r\nminutes=2\r\nminutes=10\r\n", 2},
      {"a word for a number", "[watch]\r\nstartWithProgram=1\r\nminutes=five\r\n", 1},
      {"an interval not offered", "[watch]\r\nstartWithProgram=1\r\nminutes=3\r\n", 1},
      {"a switch of 2", "[watch]\r\nstartWithProgram=2\r\nminutes=2\r\n", 0},
      {"a radar off every monitor", "[radar]\r\nopen=1\r\nleft=-90000\r\ntop=-90000\r\nwidth=300\r\nheight=300\r\n", 0},
      {"a line that is no entry", "[watch]\r\nstartWithProgram=1\r\nminutes=2\r\nhello\r\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file(), c.file);
    DeleteFileW((folder_ + L"\\Vantelo.ini.bad").c_str());
    if (IsWindow(window_)) DestroyWindow(window_);
    resetSettingsForTests(folder_, fallback_);
    start();
    EXPECT_EQ(controlText(StatusLabel), FaultySettingsText);
    EXPECT_EQ(watchModeMinutes(), c.minutes);
    if (std::string(c.what).find("radar") != std::string::npos) {
      ASSERT_TRUE(radarOpen());
      RECT place{};
      GetWindowRect(radarWindow(), &place);
      EXPECT_NE(MonitorFromRect(&place, MONITOR_DEFAULTTONULL), nullptr) << "opened where it can be seen";
    }
    stopWatchMode();
    pumpFor(1200);
    EXPECT_FALSE(exists(folder_ + L"\\Vantelo.ini.bad")) << "kept until a choice changes";
    choose("10分钟");
    stopWatchMode();
    close();
    const std::string kept = bytesOf(folder_ + L"\\Vantelo.ini.bad");
    EXPECT_TRUE(kept == c.file) << kept.size() << " bytes kept of " << c.file.size();
    const std::string rewritten = bytesOf(file());
    ASSERT_LT(rewritten.size(), 4096u);
    EXPECT_NE(rewritten.find("minutes=10\r\n"), std::string::npos) << rewritten;
  }
}

// The program's folder cannot be written: the file goes to the user's own folder, said once on the
// status line, and is read from there at the next start.
TEST_F(KeptChoices, AFolderThatCannotBeWrittenSendsTheFileToTheUsersFolder) {
  const std::wstring nowhere = folder_ + L"\\no such folder";
  resetSettingsForTests(nowhere, fallback_);
  DestroyWindow(window_);
  start();
  choose(WatchAtStartUpText);
  ASSERT_TRUE(pumpUntil([&] { return exists(fallback_ + L"\\Vantelo.ini"); }));
  EXPECT_EQ(controlText(StatusLabel), std::string(SettingsElsewhereText) + fromWide(fallback_ + L"\\Vantelo.ini"));
  setControlText(StatusLabel, "");
  choose("1分钟");
  stopWatchMode();
  close();
  EXPECT_NE(bytesOf(fallback_ + L"\\Vantelo.ini").find("minutes=1"), std::string::npos);
  resetSettingsForTests(nowhere, fallback_);
  start();
  EXPECT_EQ(watchModeMinutes(), 1);
  EXPECT_EQ(controlText(StatusLabel).find(SettingsElsewhereText), std::string::npos);
}

}  // namespace
