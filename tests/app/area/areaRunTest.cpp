// An area's progress: the points in order, failures counted and kept, a stop, the squares; and the
// summary texts it leads to.
#include "app/area/areaRun.h"

#include <gtest/gtest.h>

#include "app/area/areaTexts.h"
#include "app/scan/scanTexts.h"

namespace {

// A failed point is finished too: point 4 of 0 to 8 fails, nextPoint still moves on to 5, and 8
// answered plus 1 failed make up the 9.
TEST(AreaRun, PointsInOrderUntilEveryOneHasFinished) {
  AreaRun run(areaGrid({10, 20}, 3, 0.02), 0.02);
  ASSERT_EQ(run.total(), 9);
  for (std::size_t k = 0; k < 9; ++k) {
    // Each point is reported before the next is asked for, so this also pins that a report moves
    // the run on by exactly one.
    ASSERT_EQ(run.nextPoint(), k);
    if (k == 4) {
      run.pointFailed(k, "扫描失败（429 Too Many Requests）");
    } else {
      run.pointAnswered(k);
    }
  }
  EXPECT_EQ(run.nextPoint(), std::nullopt);
  EXPECT_EQ(run.answered(), 8);
  EXPECT_EQ(run.failed(), 1);
  ASSERT_EQ(run.failures().size(), 1u);
  EXPECT_EQ(run.failures()[0].point, 4u);
  const std::vector<CoveredSquare> squares = run.coverage();
  ASSERT_EQ(squares.size(), 9u);
  EXPECT_EQ(squares[4].state, CoveredSquare::State::Failed);
  EXPECT_EQ(squares[0].state, CoveredSquare::State::Answered);
  // Half the 0.02 step, so neighbouring squares meet edge to edge.
  EXPECT_DOUBLE_EQ(squares[0].halfSide, 0.01);
  // Squares come in asking order: index 1 lies one step north of the centre, 10 + 0.02. The
  // comparison is exact, with no rounding allowed.
  EXPECT_EQ(squares[1].centre.latitude, 10.02);
  EXPECT_FALSE(run.stoppedEarly());
}

TEST(AreaRun, StopKeepsWhatCameAndAsksNoMore) {
  AreaRun run(areaGrid({10, 20}, 5, 0.02), 0.02);
  run.pointAnswered(0);
  run.pointAnswered(1);
  run.stop();
  // 23 of the 25 points are still unasked, so the empty result comes from the stop, not from
  // running out.
  EXPECT_EQ(run.nextPoint(), std::nullopt);
  // The request in flight when the stop came still counts.
  run.pointAnswered(2);
  EXPECT_EQ(run.answered(), 3);
  EXPECT_TRUE(run.stoppedEarly());
  // Point 3 was never asked; a stop leaves it waiting rather than failed.
  EXPECT_EQ(run.coverage()[3].state, CoveredSquare::State::Waiting);
}

// Five ints in a row: swapped arguments still compile, so keep to rows, unknownIds, answered,
// failed, total.
AreaOutcome outcome(int rows, int unknownIds, int answered, int failed, int total, bool stopped = false,
                    std::string lastStatus = {}) {
  AreaOutcome o;
  o.rows = rows;
  o.unknownIds = unknownIds;
  o.answered = answered;
  o.failed = failed;
  o.total = total;
  o.stopped = stopped;
  o.lastStatus = std::move(lastStatus);
  return o;
}

struct SummaryCase {
  const char* name;
  AreaOutcome outcome;
  std::string expected;
};

TEST(AreaTexts, Summaries) {
  const SummaryCase cases[] = {
      {"all answered", outcome(40, 0, 25, 0, 25), scanFinishedText(40)},
      {"two failed", outcome(40, 0, 23, 2, 25), scanFinishedText(40) + "（25个点中2个失败）"},
      {"unknown IDs, then the failed points", outcome(3, 2, 8, 1, 9),
       scanFinishedText(3) + unknownIdsText(2) + "（9个点中1个失败）"},
      {"nothing near", outcome(0, 0, 9, 0, 9), std::string(NoCreaturesText)},
      {"every point failed: the last failure's text", outcome(0, 0, 0, 9, 9, false, "503 Service Unavailable"),
       scanFailedText("503 Service Unavailable") + "（9个点中9个失败）"},
      {"stopped", outcome(5, 0, 7, 0, 25, true), scanFinishedText(5) + "（区域扫描已停止，25个点中扫描了7个）"},
  };
  for (const SummaryCase& c : cases) EXPECT_EQ(areaSummaryText(c.outcome), c.expected) << c.name;
  // With no rows and no wait given, the text ends at the ellipsis; the next case adds both
  // clauses.
  EXPECT_EQ(areaProgressText({.point = 7, .total = 25}), "区域扫描 7/25 …");
  EXPECT_EQ(areaProgressText({.point = 3, .total = 9, .rows = 12, .waitSeconds = 30}),
            "区域扫描 3/9 …，已有12个精灵，服务器要求等待30秒");
  EXPECT_EQ(areaSideText(5), "5×5");
}

}  // namespace
