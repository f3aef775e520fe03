// The pacing of an area's requests: the pause, or the reply's longer wait.
#include "app/area/areaPacing.h"

#include <algorithm>

namespace {

// A wait this long stops growing here (about 35 years), so that adding it to the clock cannot
// overflow; the user stops such an area long before.
constexpr std::int64_t LongestWait = std::int64_t{1} << 40;

}  // namespace

void AreaPacing::requestEnded(std::int64_t now, std::optional<std::int64_t> retryAfter) {
  const std::int64_t asked = retryAfter ? std::clamp<std::int64_t>(*retryAfter, 0, LongestWait) : 0;
  serverAsked_ = asked > AreaRequestGapMilliseconds;
  wait_ = std::max(asked, AreaRequestGapMilliseconds);
  nextStart_ = now + wait_;
}

std::int64_t AreaPacing::waitAt(std::int64_t now) const {
  if (!nextStart_) return 0;
  return std::max<std::int64_t>(*nextStart_ - now, 0);
}
