// Built with the UTF-8 execution character set: <chrono> holds a "µs" literal that has no GBK form.
#include "bench/benchClock.h"

#include <chrono>

double benchMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
