// The one place where the program takes messages from a thread's queue: the message loop, and the
// nested pumps that let messages through while work runs on a thread with windows (the scan's waits
// for its worker, the sent-message answerer of a long fill, a request made on such a thread).
// Windows only.
//
// One rule for WM_QUIT: only the message loop takes it. A nested pump looks at the next message
// before it takes it and stops, leaving WM_QUIT in the queue, when that is WM_QUIT; one that arrives
// between the look and the taking is put back at once. Either way the message loop sees it next and
// ends the thread's loop with its exit code.
#pragma once

#include <windows.h>

// How a pump hands on a message it has taken. The main window hands in its own delivery, which gives
// keys to the dialog manager first, so that the keyboard works the same inside a nested pump as in
// the message loop.
using MessageDelivery = void (*)(MSG& message);

// The plain delivery: translated and dispatched.
void translateAndDispatch(MSG& message);

// The message loop: takes and delivers messages until WM_QUIT (or a failure of GetMessage), and
// returns the exit code WM_QUIT carries.
int runMessageLoop(MessageDelivery deliver);

// No limit on the messages one turn of deliverWaitingMessages takes.
inline constexpr int EveryWaitingMessage = -1;

// Takes and delivers the waiting messages until the queue is empty or `most` have been taken (when it
// is not EveryWaitingMessage). False when the next message is WM_QUIT, which stays in the queue.
bool deliverWaitingMessages(MessageDelivery deliver, int most = EveryWaitingMessage);

// Serves the messages that other threads and programs send to the thread's windows, and nothing
// else: posted messages, timers and input stay queued.
void serveSentMessages();

// Serves the sent messages and at most `mostRepaints` due repaints (a window whose WM_PAINT does not
// validate it would be handed out again and again); input and posted messages stay queued.
void serveSentMessagesAndRepaints(int mostRepaints);

// Waits until one of the `count` handles is signalled, delivering every message that comes meanwhile
// (posted, input, timers, paints and sent ones); true then. False when the thread's message loop is to
// end first (WM_QUIT is waiting in the queue) or the wait fails.
bool waitDelivering(const HANDLE* handles, DWORD count, MessageDelivery deliver);

// Waits until one of the `count` handles is signalled, serving only the messages that other threads
// send meanwhile; true then, false when the wait fails.
bool waitServingSentMessages(const HANDLE* handles, DWORD count);

// Lets the window messages waiting on the calling thread be delivered, translated and dispatched, at
// most a thousand of them (a window that keeps posting to itself must not hold its caller here
// forever), so that a long request made on a thread with windows keeps them answering. The request
// routine hands it to the portable header and decoding helpers as their MessagePump
// (net/messagePump.h).
void processPendingMessages();
