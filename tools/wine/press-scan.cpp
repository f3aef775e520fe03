// press-scan: drives a running Vantelo from outside, for `make run` without a display of its own.
//
//   press-scan.exe          waits for the main window, presses Scan, waits until the scan has ended,
//                           then prints the client area's place on the screen ("client L T R B"), the row count and the
//                           status line (UTF-8)
//   press-scan.exe --close  closes the main window
//
// Exit code 0 when the scan found rows (or the window was closed), 1 otherwise. A developer tool; the
// program itself takes no commands.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

HWND findMainWindow() {
  for (int attempt = 0; attempt < 600; ++attempt) {
    if (HWND window = FindWindowW(L"VanteloMainWindow", L"Vantelo")) return window;
    Sleep(100);
  }
  return nullptr;
}

std::wstring textOf(HWND window) {
  wchar_t buffer[1024] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, nullptr);
  return buffer;
}

void printUtf8(const std::wstring& text) {
  char utf8[4096] = {};
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("%s\n", utf8);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HWND main = findMainWindow();
  if (!main) {
    std::fputs("press-scan: no Vantelo window\n", stderr);
    return 1;
  }
  if (argc > 1 && std::wstring(argv[1]) == L"--close") {
    PostMessageW(main, WM_CLOSE, 0, 0);
    return 0;
  }
  // 扫描 (Scan); the status line is the third label, the result list the only list view.
  // The window is found while it is still being made: wait for its controls too.
  HWND scan = nullptr, label = nullptr, list = nullptr;
  for (int attempt = 0; attempt < 100 && !(scan && label && list); ++attempt) {
    Sleep(100);
    scan = FindWindowExW(main, nullptr, L"Button", L"\u626B\u63CF");
    label = FindWindowExW(main, nullptr, L"Static", nullptr);
    if (label) label = FindWindowExW(main, label, L"Static", nullptr);
    if (label) label = FindWindowExW(main, label, L"Static", nullptr);
    list = FindWindowExW(main, nullptr, WC_LISTVIEWW, nullptr);
  }
  if (!scan || !label || !list) {
    std::fputs("press-scan: the window lacks its controls\n", stderr);
    return 1;
  }
  PostMessageW(scan, BM_CLICK, 0, 0);
  // The scan has ended when the status line reports it ("扫描结束...", "附近..." or "扫描失败...") and
  // Scan is enabled.
  bool started = false;
  for (int attempt = 0; attempt < 1200 && !started; ++attempt) {
    const std::wstring status = textOf(label);
    started = IsWindowEnabled(scan) && (status.rfind(L"\u626B\u63CF\u7ED3\u675F", 0) == 0 ||
                                        status.rfind(L"\u9644\u8FD1", 0) == 0 ||
                                        status.rfind(L"\u626B\u63CF\u5931\u8D25", 0) == 0);
    if (!started) Sleep(100);
  }
  Sleep(500);
  // The client area on the screen (without a window manager the frame is not drawn).
  RECT place;
  GetClientRect(main, &place);
  MapWindowPoints(main, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
  std::printf("client %ld %ld %ld %ld\n", place.left, place.top, place.right, place.bottom);
  const auto rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  std::printf("rows %ld\n", static_cast<long>(rows));
  printUtf8(textOf(label));
  return started && rows > 0 ? 0 : 1;
}
