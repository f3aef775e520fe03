// Retry-After in its two forms: delay-seconds, or an HTTP date (time/httpDate.h).
#include "app/scan/retryAfter.h"

#include <algorithm>

#include "time/civilTime.h"
#include "time/httpDate.h"

namespace {

// A count of seconds far beyond any wait the schedule keeps (it takes a day at most) stops growing
// here, so that a long run of digits cannot overflow.
constexpr std::int64_t SecondsBeyondAnyWait = std::int64_t{1} << 40;

std::optional<std::int64_t> delaySeconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = std::min(seconds * 10 + (c - '0'), SecondsBeyondAnyWait);
  }
  return seconds;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

std::optional<std::int64_t> retryAfterMilliseconds(std::string_view text, std::int64_t nowUnixMs) {
  if (const auto seconds = delaySeconds(text)) return *seconds * 1000;
  const std::int64_t nowYear = civilTimeFromSeconds(floorDiv(nowUnixMs, 1000)).year;
  const auto date = readHttpDate(text, nowYear);
  if (!date) return std::nullopt;
  return std::max<std::int64_t>(*date * 1000 - nowUnixMs, 0);
}
