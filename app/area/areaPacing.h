// AreaPacing: when an area's next request may start, on a clock of milliseconds the caller reads.
//
// An area asks one point after another, never two at once, and leaves the server a pause between
// them: the next request starts no sooner than AreaRequestGapMilliseconds after the end of the one
// before, or later when that one's reply asked for a longer wait (Retry-After). It only decides; the
// caller waits and tells it each request's end.
#pragma once

#include <cstdint>
#include <optional>

inline constexpr std::int64_t AreaRequestGapMilliseconds = 1000;

class AreaPacing {
 public:
  // A request ended at `now`; its reply asked for a wait of `retryAfter` milliseconds, if it asked.
  void requestEnded(std::int64_t now, std::optional<std::int64_t> retryAfter);

  // How long to wait at `now` before the next request may start; 0 when it may start now (always so
  // before the first request has ended).
  std::int64_t waitAt(std::int64_t now) const;

  // Whether the wait after the last request is the reply's own (longer than the pause).
  bool serverAskedToWait() const { return serverAsked_; }

  // The wait after the last request, from its end, in milliseconds.
  std::int64_t chosenWait() const { return wait_; }

 private:
  std::optional<std::int64_t> nextStart_;
  std::int64_t wait_ = 0;
  bool serverAsked_ = false;
};
