// answerSentMessages: lets a long piece of work on the UI thread keep the window answering.
//
// Work such as filling thousands of result rows runs on the UI thread between two turns of the
// message loop. The system counts a window whose thread has not looked at its queue for a few
// seconds as hung, and other programs' calls into it wait. This serves the messages that other
// threads and programs send to the thread's windows, and the repaints that are due, but leaves input
// and posted messages queued: a click or a key can not start another command in the middle of the
// work, and is handled in order once the work is done.
#pragma once

#include <cstdint>

// Call it often from the long work; it does something only every `intervalMs` milliseconds and is
// cheap otherwise.
class SentMessageAnswerer {
 public:
  explicit SentMessageAnswerer(std::uint32_t intervalMs = 50);
  void operator()();

 private:
  std::uint32_t intervalMs_;
  std::int64_t lastAnswered_;  // on the tick clock
};

// Serves the sent messages and due repaints now.
void answerSentMessages();
