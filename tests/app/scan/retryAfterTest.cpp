// The wait of a Retry-After value: seconds, dates in the three forms, dates past, and values it
// ignores.
#include "app/scan/retryAfter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// 21 December 2026 10:00:00 UTC, in milliseconds.
constexpr std::int64_t Now = std::int64_t{1797847200} * 1000;

struct RetryCase {
  const char* value;
  std::optional<std::int64_t> expected;
};

const RetryCase Cases[] = {
    {"120", 120000},
    {"0", 0},
    {" 5", std::nullopt},
    {"Mon, 21 Dec 2026 10:02:00 GMT", 120000},
    {"Monday, 21-Dec-26 10:00:30 GMT", 30000},
    {"Mon Dec 21 11:00:00 2026", 3600000},
    // A date already past asks for no wait.
    {"Mon, 21 Dec 2026 09:00:00 GMT", 0},
    // Digits far beyond a day stop growing instead of overflowing.
    {"99999999999999999999999999999", (std::int64_t{1} << 40) * 1000},
    {"", std::nullopt},
    {"-5", std::nullopt},
    {"5.5", std::nullopt},
    {"soon", std::nullopt},
    {"120 seconds", std::nullopt},
    {"Mon, 21 Dec 2026 10:02:00", std::nullopt},
};

TEST(RetryAfter, SecondsAndDates) {
  for (const RetryCase& c : Cases) EXPECT_EQ(retryAfterMilliseconds(c.value, Now), c.expected) << c.value;
}

TEST(RetryAfter, ADateAMomentAwayCountsInMilliseconds) {
  EXPECT_EQ(retryAfterMilliseconds("Mon, 21 Dec 2026 10:00:01 GMT", Now + 250), 750);
}

}  // namespace
