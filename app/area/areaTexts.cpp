// The area scan's texts; the summary is the one-point scan's, with the points after it.
#include "app/area/areaTexts.h"

#include "app/scan/scanTexts.h"

// Builds the area scan's texts from the values passed in and keeps no state. The status lines
// start from a base text and gain a part for each condition that applies; areaSummaryText takes
// its base from the one-point scan's texts.
std::string areaSideText(int side) { return std::to_string(side) + "×" + std::to_string(side); }

std::string areaProgressText(const AreaProgress& progress) {
  std::string text =
      std::string(AreaMenuText) + " " + std::to_string(progress.point) + "/" + std::to_string(progress.total) + " …";
  // Zero leaves a part out: point 7 of 25 with no rows and no wait reads "区域扫描 7/25 …".
  if (progress.rows > 0) text += "，已有" + std::to_string(progress.rows) + "个精灵";
  if (progress.waitSeconds > 0) text += "，服务器要求等待" + std::to_string(progress.waitSeconds) + "秒";
  return text;
}

std::string areaFailedPointsText(int failed, int total) {
  // The empty result lets areaSummaryText append this without a check.
  if (failed <= 0) return {};
  return "（" + std::to_string(total) + "个点中" + std::to_string(failed) + "个失败）";
}

std::string areaSummaryText(const AreaOutcome& outcome) {
  std::string text;
  // The failure text replaces the summary only when nothing answered. An area stopped before its
  // first point finished has no failure to show and falls through to NoCreaturesText.
  if (outcome.answered == 0 && outcome.failed > 0) {
    text = scanFailedText(outcome.lastStatus, outcome.lastReason);
  } else if (outcome.rows == 0) {
    text = NoCreaturesText;
  } else {
    text = scanFinishedText(outcome.rows) + unknownIdsText(outcome.unknownIds);
  }
  text += areaFailedPointsText(outcome.failed, outcome.total);
  if (outcome.stopped) {
    // Failed points count as scanned: 5 answered and 2 failed of 25 give 7 here, after the part
    // that names the 2 failures.
    text += "（区域扫描已停止，" + std::to_string(outcome.total) + "个点中扫描了" +
            std::to_string(outcome.answered + outcome.failed) + "个）";
  }
  return text;
}

// Quotes the text as passed in, not the trimmed and narrowed form that was tested, so the user
// recognises it.
std::string areaNotANumberText(std::string_view which, std::string_view text) {
  return "区域扫描需要数字坐标：" + std::string(which) + "“" + std::string(text) + "”不是数字，请改正后再试";
}

std::string areaOutOfRangeText(std::string_view latitudeText, std::string_view longitudeText) {
  return "区域扫描的中心超出范围：" + std::string(latitudeText) + "," + std::string(longitudeText) +
         "（纬度应在-90到90之间）";
}

std::string areaFailedPointLine(std::string_view latitudeText, std::string_view longitudeText, std::string_view why) {
  return std::string(latitudeText) + "," + std::string(longitudeText) + "：" + std::string(why);
}
