// Vantelo.exe as a whole, driven from outside like a user would: the host comes from the
// environment, closing the window in the middle of a scan ends the program at once, without
// waiting for the reply and without keeping the processor busy, and real key presses reach it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"
#include "tools/wine/remoteWindow.h"

namespace {

std::string serverPort() { return fileBytesOf(ownDirectory() + L"\\server.port"); }

ULONGLONG processorMs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (ticks(kernel) + ticks(user)) / 10000;
}

// Starts Vantelo.exe against the fixture server on `port`.
StartedProgram startVantelo(const std::string& port) {
  return {toWide(VANTELO_PROGRAM), L"VANTELO_MAP_DATA_HOST", toWide("localhost:" + port)};
}

TEST(Program, ClosingDuringAScanEndsItAtOnce) {
  const std::string port = serverPort();
  ASSERT_FALSE(port.empty());
  const StartedProgram vantelo(startVantelo(port));
  ASSERT_NE(vantelo.process(), nullptr);
  WaitForInputIdle(vantelo.process(), 10000);

  const RemoteWindow window = findRemoteWindow(vantelo.id(), 10000);
  ASSERT_TRUE(window.complete());

  // The reply is held back far longer than the program may take to end.
  SendMessageW(window.latitudeBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"hold60-none"));
  PostMessageW(window.scanButton, BM_CLICK, 0, 0);
  const std::wstring scanning = toWide("扫描开始，请耐心等待...");
  waitUntil([&] { return remoteText(window.statusLine) == scanning; }, 10000);
  ASSERT_EQ(remoteText(window.statusLine), scanning);
  EXPECT_FALSE(IsWindowEnabled(window.scanButton));

  // While it waits, the program sleeps.
  const ULONGLONG busyBefore = processorMs(vantelo.process());
  Sleep(1000);
  EXPECT_LT(processorMs(vantelo.process()) - busyBefore, 500u);

  PostMessageW(window.main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(vantelo.process(), 10000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(vantelo.process(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

HWND waitForFocus(HWND main, HWND expected) {
  waitUntil([&] { return focusOf(main) == expected; }, 5000);
  return focusOf(main);
}

// Real key presses into the running program: the latitude box has the focus at start, Tab and
// Shift+Tab move it, and Enter in the box scans.
TEST(Program, TheKeyboardDrivesTheRealWindow) {
  const std::string port = serverPort();
  ASSERT_FALSE(port.empty());
  ASSERT_TRUE(writeFileBytes(ownDirectory() + L"\\replies\\keyboard-three", std::string(ThreeRecords)));
  const StartedProgram vantelo(startVantelo(port));
  ASSERT_NE(vantelo.process(), nullptr);
  WaitForInputIdle(vantelo.process(), 10000);
  const RemoteWindow window = findRemoteWindow(vantelo.id(), 10000);
  ASSERT_TRUE(window.complete());
  HWND longitudeBox = window.longitudeBox;
  HWND list = window.list;

  SetForegroundWindow(window.main);
  EXPECT_EQ(waitForFocus(window.main, window.latitudeBox), window.latitudeBox);
  typeKey(VK_TAB);
  EXPECT_EQ(waitForFocus(window.main, longitudeBox), longitudeBox);
  typeKey(VK_TAB, true);
  EXPECT_EQ(waitForFocus(window.main, window.latitudeBox), window.latitudeBox);

  SendMessageW(window.latitudeBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"keyboard-three"));
  typeKey(VK_RETURN);
  waitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 3; }, 10000);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(remoteText(window.statusLine).rfind(toWide("扫描结束"), 0), 0u);
  EXPECT_EQ(focusOf(window.main), window.latitudeBox);

  PostMessageW(window.main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(vantelo.process(), 10000), WAIT_OBJECT_0);
}

// Closing the window that holds many rows: the close asks about the unsaved watch list, 是 saves it, the
// settings file keeps the open radar, and the process ends by itself. A copy of the program in a folder
// of its own writes its files there.
TEST(Program, ClosingAWindowOfManyRowsSavesWhatIsKeptAndEnds) {
  const std::string port = serverPort();
  ASSERT_FALSE(port.empty());
  const std::wstring folder = ownDirectory() + L"\\closing-many-rows";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring source = toWide(VANTELO_PROGRAM);
  const std::wstring sourceFolder = source.substr(0, source.find_last_of(L"\\/"));
  const std::wstring watchFile = folder + L"\\" + toWide("特别关注.txt");
  const std::wstring settingsFile = folder + L"\\Vantelo.ini";
  ASSERT_TRUE(CopyFileW(source.c_str(), (folder + L"\\Vantelo.exe").c_str(), FALSE));
  for (const char* name : {"精灵数据.txt", "特别关注.txt"}) {
    ASSERT_TRUE(
        CopyFileW((sourceFolder + L"\\" + toWide(name)).c_str(), (folder + L"\\" + toWide(name)).c_str(), FALSE));
  }
  DeleteFileW(settingsFile.c_str());

  constexpr int Rows = 100000;
  std::string reply = "{\"records\":[";
  for (int row = 0; row < Rows; ++row) {
    reply += "{\"expiration_time\":" + std::to_string(1700000000 + row) + ",\"pokemonId\":\"" +
             std::to_string(row % 128 + 1) + "\",\"latitude\":37.8" + std::to_string(row) + ",\"longitude\":-122.4" +
             std::to_string(row) + ",\"uid\":\"x\"},";
  }
  reply += "]}";
  ASSERT_TRUE(writeFileBytes(ownDirectory() + L"\\replies\\many-rows", reply));

  const StartedProgram vantelo(folder + L"\\Vantelo.exe", L"VANTELO_MAP_DATA_HOST", toWide("localhost:" + port));
  ASSERT_NE(vantelo.process(), nullptr);
  WaitForInputIdle(vantelo.process(), 10000);
  const RemoteWindow window = findRemoteWindow(vantelo.id(), 10000);
  ASSERT_TRUE(window.complete());
  SendMessageW(window.latitudeBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"many-rows"));
  PostMessageW(window.scanButton, BM_CLICK, 0, 0);
  ASSERT_TRUE(waitUntil([&] { return SendMessageW(window.list, LVM_GETITEMCOUNT, 0, 0) == Rows; }, 60000))
      << SendMessageW(window.list, LVM_GETITEMCOUNT, 0, 0) << " rows; " << fromWide(remoteText(window.statusLine));
  ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(window.scanButton) != FALSE; }, 60000));

  // A choice to keep: the radar open (F2 in the window).
  SetForegroundWindow(window.main);
  ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == window.main; }, 10000));
  typeKey(VK_F2);
  ASSERT_TRUE(waitUntil([&] { return findTopWindow(vantelo.id(), L"VanteloRadarWindow", nullptr) != nullptr; }, 30000));

  // An unsaved edit of the watch list.
  const std::wstring watchText = toWide("云纹鹬\r\n墨羽螈\r\n");
  SendMessageW(window.watchListBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(watchText.c_str()));

  PostMessageW(window.main, WM_CLOSE, 0, 0);
  HWND question = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] { return (question = findTopWindow(vantelo.id(), L"#32770", toWide("信息：").c_str())) != nullptr; }, 30000));
  PostMessageW(question, WM_COMMAND, IDYES, 0);
  ASSERT_EQ(WaitForSingleObject(vantelo.process(), 60000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(vantelo.process(), &exitCode);
  EXPECT_EQ(exitCode, 0u);

  EXPECT_EQ(fileBytesOf(watchFile), "云纹鹬\r\n墨羽螈\r\n");
  const std::string settings = fileBytesOf(settingsFile);
  EXPECT_NE(settings.find("[radar]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("open=1"), std::string::npos) << settings;
}

}  // namespace
