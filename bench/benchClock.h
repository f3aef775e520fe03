// A monotonic clock in milliseconds for the benchmark's own timing loop.
#pragma once

double benchMilliseconds();
