// Deadline: a moment a given number of milliseconds ahead on the tick clock, for a wait or a piece
// of work that must end by then; it tells how much of its time is left.
#pragma once

#include <cstdint>

#include "time/systemClock.h"

class Deadline {
 public:
  explicit Deadline(std::int64_t milliseconds) : end_(tickMillisecondsNow() + milliseconds) {}

  // The milliseconds left; 0 once the moment has come.
  std::int64_t left() const {
    const std::int64_t now = tickMillisecondsNow();
    return now >= end_ ? 0 : end_ - now;
  }

  bool passed() const { return left() == 0; }

 private:
  std::int64_t end_;
};
