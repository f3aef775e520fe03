// press-scan: drives a running Vantelo from outside, for `make run` without a display of its own.
//
//   press-scan.exe          waits for the main window, presses Scan, waits until the scan has ended,
//                           then prints the client area's place on the screen ("client L T R B"), the row count and the
//                           status line (UTF-8)
//   press-scan.exe --radar  the same, then presses F2 in the main window, waits for the radar window and
//                           prints its client area's place too ("radar L T R B")
//   press-scan.exe --close  closes the main window
//
// Exit code 0 when the scan found rows (or the window was closed), 1 otherwise. A developer tool; the
// program itself takes no commands.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "tools/wine/remoteWindow.h"

namespace {

void printUtf8(const std::wstring& text) {
  char utf8[4096] = {};
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("%s\n", utf8);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The window is found while it is still being made: wait for its controls too.
  const RemoteWindow window = findRemoteWindow(0, 60000);
  if (!window.main) {
    std::fputs("press-scan: no Vantelo window\n", stderr);
    return 1;
  }
  if (argc > 1 && std::wstring(argv[1]) == L"--close") {
    PostMessageW(window.main, WM_CLOSE, 0, 0);
    return 0;
  }
  if (!window.complete()) {
    std::fputs("press-scan: the window lacks its controls\n", stderr);
    return 1;
  }
  PostMessageW(window.scanButton, BM_CLICK, 0, 0);
  const bool ended = waitUntil([&] { return remoteScanEnded(window); }, 120000);
  Sleep(500);
  // The client area on the screen (without a window manager the frame is not drawn).
  RECT place;
  GetClientRect(window.main, &place);
  MapWindowPoints(window.main, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
  std::printf("client %ld %ld %ld %ld\n", place.left, place.top, place.right, place.bottom);
  const auto rows = SendMessageW(window.list, LVM_GETITEMCOUNT, 0, 0);
  std::printf("rows %ld\n", static_cast<long>(rows));
  printUtf8(remoteText(window.statusLine));
  if (argc > 1 && std::wstring(argv[1]) == L"--radar") {
    // The program's message loop takes F2 from its queue, as it would a key press.
    PostMessageW(window.main, WM_KEYDOWN, VK_F2, 1);
    PostMessageW(window.main, WM_KEYUP, VK_F2, 0xC0000001);
    HWND radar = nullptr;
    waitUntil(
        [&] {
          radar = FindWindowW(L"VanteloRadarWindow", nullptr);
          return radar && IsWindowVisible(radar);
        },
        10000);
    if (!radar) {
      std::fputs("press-scan: the radar did not open\n", stderr);
      return 1;
    }
    Sleep(500);
    RECT radarPlace;
    GetClientRect(radar, &radarPlace);
    MapWindowPoints(radar, HWND_DESKTOP, reinterpret_cast<POINT*>(&radarPlace), 2);
    std::printf("radar %ld %ld %ld %ld\n", radarPlace.left, radarPlace.top, radarPlace.right, radarPlace.bottom);
  }
  return ended && rows > 0 ? 0 : 1;
}
