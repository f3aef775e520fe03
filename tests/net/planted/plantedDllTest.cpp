// webRequest next to a planted "winhttp.dll" (in the program's directory, which is also the current
// directory): the request must go through the system's WinHTTP all the same.
#include <gtest/gtest.h>
#include <windows.h>

#include "../testServers.h"
#include "net/webRequest.h"
#include "net/winHttpLibrary.h"

namespace {

// Under Wine a DLL of the system is taken from Wine's own builtins even when a file of that name lies in
// the program's directory; the test's environment (WINEDLLOVERRIDES winhttp=n,b) makes Wine prefer the
// file, as Windows would. It has to be in place before the process starts: Wine reads it at start-up.

TEST(PlantedDll, WinHttpComesFromTheSystemDirectoryOnly) {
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
