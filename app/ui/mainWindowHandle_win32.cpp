// The main window's handle.
#include "app/ui/mainWindowHandle.h"

namespace {

HWND MainWindow = nullptr;

}  // namespace

HWND mainWindow() { return MainWindow; }

void setMainWindow(HWND window) { MainWindow = window; }

void updateMainWindowPointer() {
  POINT at{};
  if (!MainWindow || !GetCursorPos(&at)) return;
  HWND under = WindowFromPoint(at);
  if (!under || (under != MainWindow && !IsChild(MainWindow, under))) return;
  // What a move of the mouse would make the window show there now.
  const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(LOWORD(hit), WM_MOUSEMOVE));
}
