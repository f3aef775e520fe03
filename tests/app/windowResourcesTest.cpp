// The program's resources as the running window uses them: the manifest brings Common Controls 6 (the
// themed controls) and per-monitor DPI awareness, and the window class carries the program's own
// icon. The test program links the same resources as Vantelo.exe.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/iconPixels.h"
#include "tests/app/windowTestSupport.h"

namespace {

using ProgramResources = MainWindowTest;

std::wstring lowerCase(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

TEST_F(ProgramResources, CommonControlsSixAreLoaded) {
  // Version 6 is the side-by-side assembly that the manifest asks for, not the system folder's version 5.
  HMODULE commonControls = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(commonControls, nullptr);
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(commonControls, path, MAX_PATH);
  EXPECT_NE(lowerCase(std::wstring(path, length)).find(L"\\winsxs\\"), std::wstring::npos)
      << std::string(path, path + length);

  // Under version 6 the buttons are Common Controls' own themed class, not the system's: they answer
  // a message that only version 6 knows.
  HWND button = FindWindowExW(window_, nullptr, L"Button", nullptr);
  ASSERT_NE(button, nullptr);
  SIZE ideal{};
  EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
}

TEST_F(ProgramResources, ProcessIsPerMonitorDpiAware) {
  // Looked up at run time: the program is built for Windows 7, which has neither function. The
  // manifest asks for version 2 of per-monitor awareness and falls back to version 1; both report
  // per-monitor awareness (Wine 8 gives version 1).
  HMODULE user = GetModuleHandleW(L"user32.dll");
  using GetContext = HANDLE(WINAPI*)();
  using Awareness = int(WINAPI*)(HANDLE);
  auto getContext =
      reinterpret_cast<GetContext>(reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  auto awareness =
      reinterpret_cast<Awareness>(reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_NE(getContext, nullptr);
  ASSERT_NE(awareness, nullptr);
  constexpr int PerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
  EXPECT_EQ(awareness(getContext()), PerMonitorAware);
  EXPECT_TRUE(IsProcessDPIAware());
}

TEST_F(ProgramResources, WindowClassCarriesTheProgramIcon) {
  HICON standard = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  for (int which : {GCLP_HICON, GCLP_HICONSM}) {
    auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window_, which));
    ASSERT_NE(icon, nullptr) << which;
    EXPECT_NE(icon, standard) << which;
    expectProgramIconPixels(icon);
  }
}

}  // namespace
