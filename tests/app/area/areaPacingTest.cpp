// The pacing of an area's requests on a clock the test sets: the pause after each request, a reply's
// longer wait, and the first request at once.
#include "app/area/areaPacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Step {
  std::int64_t end;                        // the request ended then
  std::optional<std::int64_t> retryAfter;  // what its reply asked for
  std::int64_t askedAt;                    // the next request is wanted then
  std::int64_t expectedWait;
  bool serverAsked;
};

struct PacingCase {
  const char* name;
  std::vector<Step> steps;
};

const PacingCase Cases[] = {
    {"a second after each request's end, however long the request took",
     {{5000, {}, 5000, 1000, false}, {9000, {}, 9400, 600, false}, {20000, {}, 25000, 0, false}}},
    {"a reply's longer wait is kept", {{1000, 30000, 1000, 30000, true}, {40000, {}, 40000, 1000, false}}},
    {"a shorter one does not shorten the pause", {{1000, 0, 1000, 1000, false}, {3000, 500, 3200, 800, false}}},
    {"a wait of exactly the pause is the pause", {{0, 1000, 0, 1000, false}}},
    {"a wait beyond all reason is kept without overflowing", {{0, INT64_MAX, 0, std::int64_t{1} << 40, true}}},
    {"a wait in the past (negative) is no wait of its own", {{0, -5000, 0, 1000, false}}},
};

TEST(AreaPacing, WaitsBetweenRequests) {
  for (const PacingCase& c : Cases) {
    AreaPacing pacing;
    EXPECT_EQ(pacing.waitAt(0), 0) << c.name << ": the first request goes at once";
    for (const Step& step : c.steps) {
      pacing.requestEnded(step.end, step.retryAfter);
      EXPECT_EQ(pacing.waitAt(step.askedAt), step.expectedWait) << c.name << " at " << step.askedAt;
      EXPECT_EQ(pacing.serverAskedToWait(), step.serverAsked) << c.name << " at " << step.askedAt;
      EXPECT_GE(pacing.chosenWait(), AreaRequestGapMilliseconds) << c.name;
    }
  }
}

}  // namespace
