// The real message box: no owner window, the program's caption, task-modal, text through code page 936.
#include <windows.h>

#include "app/ui/messageBoxSystem.h"
#include "text/codePage.h"

int showSystemMessage(std::string_view text, unsigned style) {
  const std::wstring wideText = toWide(text);
  const std::wstring wideCaption = toWide(MessageCaption);
  // A task-modal box disables the thread's windows until it has gone, so when it goes no window of
  // the thread can take the activation: the one the user was in is given it back, as after a dialog.
  const HWND wasActive = GetActiveWindow();
  const int pressed = MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(), style | MB_TASKMODAL);
  if (wasActive && !GetActiveWindow() && IsWindow(wasActive) && IsWindowVisible(wasActive) &&
      IsWindowEnabled(wasActive))
    SetForegroundWindow(wasActive);
  return pressed;
}
