// The texts behind the window commands: the arrows' next centre, the share message and the boxes
// after copying it, and the sort of each result column.
#include "app/commands/commandTexts.h"

#include <gtest/gtest.h>

#include "text/text.h"

namespace {

struct StepCase {
  double coordinate;
  double step;
  const char* text;
};

TEST(SteppedCentreText, StepsFromTheLastCentreWithoutRoundingNoise) {
  const StepCase cases[] = {
      {37.807976, CentreStep, "37.827976"},       // ↑
      {37.807976, -CentreStep, "37.787976"},      // ↓
      {-122.475876, CentreStep, "-122.455876"},   // ←
      {-122.475876, -CentreStep, "-122.495876"},  // →
      {0.02, -CentreStep, "0"},
      {-0.01999, CentreStep, "1e-005"},
      {0, CentreStep, "0.02"},
  };
  for (const StepCase& c : cases) EXPECT_EQ(steppedCentreText(c.coordinate, c.step), c.text) << c.coordinate;
}

TEST(SteppedCentreText, FiveStepsUpEachFromTheScannedText) {
  // Each scan reads the box again, so each step starts from the text the last step wrote.
  std::string text(DefaultLatitudeText);
  for (int click = 0; click < 5; ++click) text = steppedCentreText(textToNumber(text), CentreStep);
  EXPECT_EQ(text, "37.907976");
}

// The arrows' steps as their commands take them, and the help that names them: "←" moves east.
TEST(ArrowSteps, EachButtonsStepAndItsHelp) {
  struct Case {
    FormName button;
    bool latitude;
    double step;
    const char* help;
  };
  const Case cases[] = {
      {UpButton, true, CentreStep, "纬度 +0.02（向北）并扫描"},
      {DownButton, true, -CentreStep, "纬度 -0.02（向南）并扫描"},
      {LeftButton, false, CentreStep, "经度 +0.02（向东）并扫描"},
      {RightButton, false, -CentreStep, "经度 -0.02（向西）并扫描"},
  };
  for (const Case& c : cases) {
    const ArrowStep* arrow = arrowStepOf(c.button);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->latitude, c.latitude);
    EXPECT_EQ(arrow->step, c.step);
    EXPECT_EQ(navigationHelpText(c.button), c.help);
  }
  EXPECT_EQ(arrowStepOf(CentreButton), nullptr);
  EXPECT_EQ(navigationHelpText(CentreButton), "回到默认中心（37.807976,-122.475876）并扫描");
  EXPECT_EQ(navigationHelpText(ScanButton), "");
  EXPECT_EQ(navigationHelpText(ResultList), "");
}

TEST(ShareMessage, JoinsTheFixedPartsAndTheCellsWithNothingBetween) {
  EXPECT_EQ(shareMessage({"霜角獾", "37.8", "-122.4", "2016-7-23 22:20:23"}),
            "发现霜角獾，坐标（纬度,经度）：37.8,-122.4，消失时间：2016-7-23 22:20:23");
  EXPECT_EQ(shareMessage({}), "发现，坐标（纬度,经度）：,，消失时间：");
}

TEST(ShareMessage, TheBoxConfirmsTheCopyOrSaysItFailed) {
  EXPECT_EQ(copiedMessageText("发现"), "发现，以上消息复制成功，赶快粘贴分享给小伙伴吧");
  const std::string failed = notCopiedMessageText("发现X");
  EXPECT_EQ(failed.rfind("发现X，", 0), 0u);
  EXPECT_EQ(failed.find("成功"), std::string::npos);
  EXPECT_NE(failed.find("失败"), std::string::npos);
}

TEST(SortOfResultColumn, IdByNumberTimeByDateWithAutoSizeOthersAsText) {
  const std::pair<int, ColumnSort> columns[] = {
      {0, {4, false}}, {1, {1, false}}, {2, {1, false}}, {3, {1, false}}, {4, {2, true}},
  };
  for (const auto& [column, sort] : columns) {
    EXPECT_EQ(sortOfResultColumn(column).kind, sort.kind) << column;
    EXPECT_EQ(sortOfResultColumn(column).autoSize, sort.autoSize) << column;
  }
}

}  // namespace
