// answerSentMessages over the message loop's pump of sent messages and repaints.
#include "app/ui/answerSentMessages.h"

#include "net/messageLoop.h"
#include "time/systemClock.h"

namespace {
// A window whose WM_PAINT does not validate it would be handed out again and again.
constexpr int MostRepaintsPerTurn = 64;
}  // namespace

void answerSentMessages() { serveSentMessagesAndRepaints(MostRepaintsPerTurn); }

SentMessageAnswerer::SentMessageAnswerer(std::uint32_t intervalMs)
    : intervalMs_(intervalMs), lastAnswered_(tickMillisecondsNow()) {}

void SentMessageAnswerer::operator()() {
  if (tickMillisecondsNow() - lastAnswered_ < intervalMs_) return;
  answerSentMessages();
  lastAnswered_ = tickMillisecondsNow();
}
