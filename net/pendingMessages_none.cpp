// processPendingMessages where the program has no window messages (the portable build).
#include "net/pendingMessages.h"

void processPendingMessages() {}
