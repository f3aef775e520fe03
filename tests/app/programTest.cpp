// Vantelo.exe as a whole, driven from outside like a user would: the host comes from the
// environment, closing the window in the middle of a scan ends the program at once, without
// waiting for the reply and without keeping the processor busy, and real key presses reach it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

std::wstring programDirectory() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/"));
}

std::string serverPort() {
  const FileHandle file(CreateFileW((programDirectory() + L"\\server.port").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  char buffer[16] = {};
  DWORD read = 0;
  ReadFile(file.get(), buffer, sizeof buffer - 1, &read, nullptr);
  return std::string(buffer, read);
}

std::wstring text(HWND window) {
  wchar_t buffer[512] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
  return buffer;
}

struct FoundControls {
  DWORD process;
  HWND main = nullptr;
  HWND scanButton = nullptr;
  HWND latitudeBox = nullptr;
  HWND statusLine = nullptr;
};

BOOL CALLBACK findMain(HWND window, LPARAM found) {
  auto& f = *reinterpret_cast<FoundControls*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (process == f.process && std::wstring(name) == L"VanteloMainWindow") {
    f.main = window;
    return FALSE;
  }
  return TRUE;
}

// The main window, found by its process; then its controls by their texts and places.
// The main window and the controls the test drives. The program makes its window before the controls
// in it, so the search goes on until all of them are there.
FoundControls findWindow(DWORD process) {
  FoundControls found{process};
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (!found.main) EnumWindows(findMain, reinterpret_cast<LPARAM>(&found));
    if (found.main) {
      // The first edit box and the third label in creation order; the button by its caption.
      found.scanButton = FindWindowExW(found.main, nullptr, L"Button", toWide("扫描").c_str());
      found.latitudeBox = FindWindowExW(found.main, nullptr, L"Edit", nullptr);
      HWND label = FindWindowExW(found.main, nullptr, L"Static", nullptr);
      if (label) label = FindWindowExW(found.main, label, L"Static", nullptr);
      if (label) label = FindWindowExW(found.main, label, L"Static", nullptr);
      found.statusLine = label;
      if (found.scanButton && found.latitudeBox && found.statusLine) break;
    }
    Sleep(50);
  }
  return found;
}

ULONGLONG processorMs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (ticks(kernel) + ticks(user)) / 10000;
}

// The started program; ended by force when a test leaves it running, so that it never outlives the
// test (it would hold the test's output streams open).
class StartedProgram {
 public:
  explicit StartedProgram(const PROCESS_INFORMATION& started)
      : started_(started), thread_(started.hThread), process_(started.hProcess) {}
  ~StartedProgram() {
    if (WaitForSingleObject(started_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(started_.hProcess, 1);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  HANDLE process() const { return started_.hProcess; }
  DWORD id() const { return started_.dwProcessId; }

 private:
  PROCESS_INFORMATION started_;
  KernelHandle thread_;  // owned from here on; the process is closed after the end above
  KernelHandle process_;
};

// Starts Vantelo.exe against the fixture server on `port`; an empty result when it cannot start.
PROCESS_INFORMATION startVantelo(const std::string& port) {
  SetEnvironmentVariableW(L"VANTELO_MAP_DATA_HOST", toWide("localhost:" + port).c_str());
  std::wstring commandLine = L"\"" + toWide(VANTELO_PROGRAM) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION program{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program)) {
    program = {};
  }
  SetEnvironmentVariableW(L"VANTELO_MAP_DATA_HOST", nullptr);
  return program;
}

TEST(Program, ClosingDuringAScanEndsItAtOnce) {
  const std::string port = serverPort();
  ASSERT_FALSE(port.empty());
  const StartedProgram vantelo(startVantelo(port));
  ASSERT_NE(vantelo.process(), nullptr);
  WaitForInputIdle(vantelo.process(), 10000);

  const FoundControls window = findWindow(vantelo.id());
  ASSERT_NE(window.main, nullptr);
  ASSERT_NE(window.scanButton, nullptr);
  ASSERT_NE(window.latitudeBox, nullptr);
  ASSERT_NE(window.statusLine, nullptr);

  // The reply is held back far longer than the program may take to end.
  SendMessageW(window.latitudeBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"hold60-none"));
  PostMessageW(window.scanButton, BM_CLICK, 0, 0);
  const std::wstring scanning = toWide("扫描开始，请耐心等待...");
  for (int attempt = 0; attempt < 200 && text(window.statusLine) != scanning; ++attempt) Sleep(50);
  ASSERT_EQ(text(window.statusLine), scanning);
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

}  // namespace

namespace {

// The thread's focus window as the system knows it, from outside the program.
HWND focusOf(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

HWND waitForFocus(HWND main, HWND expected) {
  HWND focus = nullptr;
  for (int attempt = 0; attempt < 100 && (focus = focusOf(main)) != expected; ++attempt) Sleep(50);
  return focus;
}

void typeKey(WORD key, bool shift = false) {
  INPUT inputs[4] = {};
  UINT count = 0;
  auto add = [&](WORD virtualKey, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = virtualKey;
    inputs[count].ki.dwFlags = flags;
    ++count;
  };
  if (shift) add(VK_SHIFT, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
  SendInput(count, inputs, sizeof(INPUT));
}

// Real key presses into the running program: the latitude box has the focus at start, Tab and
// Shift+Tab move it, and Enter in the box scans.
TEST(Program, TheKeyboardDrivesTheRealWindow) {
  const std::string port = serverPort();
  ASSERT_FALSE(port.empty());
  {
    const FileHandle reply(CreateFileW((programDirectory() + L"\\replies\\keyboard-three").c_str(), GENERIC_WRITE, 0,
                                       nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(reply);
    DWORD written = 0;
    WriteFile(reply.get(), ThreeRecords.data(), static_cast<DWORD>(ThreeRecords.size()), &written, nullptr);
  }
  const StartedProgram vantelo(startVantelo(port));
  ASSERT_NE(vantelo.process(), nullptr);
  WaitForInputIdle(vantelo.process(), 10000);
  const FoundControls window = findWindow(vantelo.id());
  ASSERT_NE(window.main, nullptr);
  ASSERT_NE(window.latitudeBox, nullptr);
  HWND longitudeBox = FindWindowExW(window.main, window.latitudeBox, L"Edit", nullptr);
  HWND list = FindWindowExW(window.main, nullptr, L"SysListView32", nullptr);
  ASSERT_NE(longitudeBox, nullptr);
  ASSERT_NE(list, nullptr);

  SetForegroundWindow(window.main);
  EXPECT_EQ(waitForFocus(window.main, window.latitudeBox), window.latitudeBox);
  typeKey(VK_TAB);
  EXPECT_EQ(waitForFocus(window.main, longitudeBox), longitudeBox);
  typeKey(VK_TAB, true);
  EXPECT_EQ(waitForFocus(window.main, window.latitudeBox), window.latitudeBox);

  SendMessageW(window.latitudeBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"keyboard-three"));
  typeKey(VK_RETURN);
  for (int attempt = 0; attempt < 200 && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != 3; ++attempt) Sleep(50);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(text(window.statusLine).rfind(toWide("扫描结束"), 0), 0u);
  EXPECT_EQ(focusOf(window.main), window.latitudeBox);

  PostMessageW(window.main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(vantelo.process(), 10000), WAIT_OBJECT_0);
}

}  // namespace
