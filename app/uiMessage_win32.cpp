// Message delivery on the UI thread.
#include "app/uiMessage.h"

#include "app/commands/findBox.h"
#include "app/radar/radarWindow.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/menus.h"

namespace {

// The multi-line watch list, once the dialog manager has asked it for its keys, closes its parent
// window on Escape, as it would close a dialog; in the main window that would end the program. Escape
// has no other meaning in an edit box, so it is not delivered to that box at all.
bool closesTheWindow(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_KEYUP && message.message != WM_CHAR) return false;
  if (message.wParam != VK_ESCAPE) return false;
  const HWND watchList = controlWindow(WatchListEdit);
  return watchList && message.hwnd == watchList;
}

}  // namespace

void dispatchUiMessage(MSG& message) {
  // The program's command keys (F5, Enter and Ctrl+C on the list, Esc while an area scan runs) come
  // before the dialog manager, which would take Enter for the default button.
  if (runCommandKey(message, mainWindow())) return;
  if (closesTheWindow(message)) return;
  // The radar window takes the same keys (F2 closes it again, F5 scans).
  if (runCommandKey(message, radarWindow())) return;
  // The find box takes the keys of the main window too (F3 finds again) and is a dialog of its own.
  if (runCommandKey(message, findBoxWindow())) return;
  if (HWND box = findBoxWindow(); box && IsDialogMessageW(box, &message)) return;
  if (HWND window = mainWindow(); window && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}
