// MessagePump: how a portable text helper lets the calling thread's window messages through without
// knowing anything of windows. The Win32 request routine hands its pump (processPendingMessages) in;
// tests hand in a counter, and a caller without window messages hands in nothing.
#pragma once

using MessagePump = void (*)();

// Runs `pump` when one was given.
inline void runPump(MessagePump pump) {
  if (pump) pump();
}
