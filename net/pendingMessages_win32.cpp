// processPendingMessages over PeekMessage and DispatchMessage.
#include <windows.h>

#include "net/pendingMessages.h"

void processPendingMessages() {
  MSG message;
  // Bounded: a window that keeps posting to itself must not hold the request here forever.
  for (int k = 0; k < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++k) {
    if (message.message == WM_QUIT) {
      // The quit request belongs to the thread's own message loop: put it back and stop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
