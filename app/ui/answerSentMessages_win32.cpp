// answerSentMessages: PeekMessage serves sent messages whatever its filter; the paint filter then
// takes only WM_PAINT, so input and posted messages stay in the queue.
#include <windows.h>

#include "app/ui/answerSentMessages.h"

namespace {
// A window whose WM_PAINT does not validate it would be handed out again and again.
constexpr int MostRepaintsPerTurn = 64;
}  // namespace

void answerSentMessages() {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  for (int k = 0; k < MostRepaintsPerTurn; ++k) {
    if (!PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT)) break;
    DispatchMessageW(&message);
  }
}

SentMessageAnswerer::SentMessageAnswerer(std::uint32_t intervalMs)
    : intervalMs_(intervalMs), lastAnswered_(GetTickCount()) {}

void SentMessageAnswerer::operator()() {
  const DWORD now = GetTickCount();
  if (now - lastAnswered_ < intervalMs_) return;
  answerSentMessages();
  lastAnswered_ = GetTickCount();
}
