// The message loop and the nested pumps over GetMessage, PeekMessage and MsgWaitForMultipleObjects.
#include "net/messageLoop.h"

namespace {

// The pending messages a request lets through at one time.
constexpr int MostPendingMessages = 1000;

// The wake mask of a wait that delivers: keyboard, mouse, posted, timer, paint, hot-key and sent
// messages.
constexpr DWORD EveryMessageKind = 0xFF;

}  // namespace

void translateAndDispatch(MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runMessageLoop(MessageDelivery deliver) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) deliver(message);
  return static_cast<int>(message.wParam);
}

bool deliverWaitingMessages(MessageDelivery deliver, int most) {
  MSG message;
  for (int taken = 0; most == EveryWaitingMessage || taken < most; ++taken) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) break;
    if (message.message == WM_QUIT) return false;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) break;
    if (message.message == WM_QUIT) {
      // It arrived between the two looks: put it back for the message loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    deliver(message);
  }
  return true;
}

void serveSentMessages() {
  // PeekMessage serves the sent messages whatever its filter, and this one takes nothing.
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void serveSentMessagesAndRepaints(int mostRepaints) {
  serveSentMessages();
  // The paint filter takes only WM_PAINT, so input and posted messages (WM_QUIT among them) stay.
  MSG message;
  for (int k = 0; k < mostRepaints; ++k) {
    if (!PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT)) break;
    DispatchMessageW(&message);
  }
}

bool waitDelivering(const HANDLE* handles, DWORD count, MessageDelivery deliver) {
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, EveryMessageKind);
    if (woken < WAIT_OBJECT_0 + count) return true;
    if (woken == WAIT_FAILED) return false;
    // A WM_QUIT already in the queue would not wake the wait again: the loop is to end.
    if (!deliverWaitingMessages(deliver)) return false;
  }
}

bool waitServingSentMessages(const HANDLE* handles, DWORD count) {
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_SENDMESSAGE);
    if (woken < WAIT_OBJECT_0 + count) return true;
    if (woken == WAIT_FAILED) return false;
    serveSentMessages();
  }
}

void processPendingMessages() { deliverWaitingMessages(translateAndDispatch, MostPendingMessages); }
