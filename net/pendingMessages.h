// Lets the window messages waiting on the calling thread be dispatched, so that a long request made on
// a thread with windows keeps them answering. Windows only: the request routine hands it to the
// portable header and decoding helpers as their MessagePump (net/messagePump.h).
#pragma once

void processPendingMessages();
