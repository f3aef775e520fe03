// webRequest next to a planted "winhttp.dll" (in the program's directory, which is also the current
// directory): the request must go through the system's WinHTTP all the same.
#include <gtest/gtest.h>
#include <windows.h>

#include "../testServers.h"
#include "net/webRequest.h"
#include "net/winHttpLibrary.h"

namespace {

// Under Wine a DLL of the system is taken from Wine's own builtins even when a file of that name lies in
// the program's directory; this program's own setting makes Wine prefer the file, as Windows would.
void preferDllFilesUnderWine() {
  if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return;
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\net_planted_dll_tests.exe\\DllOverrides", 0,
                      nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    const wchar_t order[] = L"native,builtin";
    RegSetValueExW(key, L"winhttp", 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
    RegCloseKey(key);
  }
}

TEST(PlantedDll, WinHttpComesFromTheSystemDirectoryOnly) {
  preferDllFilesUnderWine();
  // The plant is live: an ordinary search by name finds it first.
  HMODULE planted = LoadLibraryW(L"Winhttp.dll");
  ASSERT_NE(planted, nullptr);
  using CheckPlatform = BOOL(WINAPI*)();
  const auto check =
      reinterpret_cast<CheckPlatform>(reinterpret_cast<void*>(GetProcAddress(planted, "WinHttpCheckPlatform")));
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check()) << "the planted DLL was not the one found; this test shows nothing here";
  EXPECT_EQ(GetProcAddress(planted, "WinHttpOpen"), nullptr);
  FreeLibrary(planted);

  std::string status;
  webRequest(serverUrl("http", "/echo"), {.statusText = &status});
  EXPECT_EQ(status, "200 OK");
  EXPECT_EQ(winHttpHoldings().libraries, 0);
}

}  // namespace
