// Lets the window messages waiting on the calling thread be dispatched, so that a long request made on
// a thread with windows keeps them answering. Does nothing where there are no window messages.
#pragma once

void processPendingMessages();
