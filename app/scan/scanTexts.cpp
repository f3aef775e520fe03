// Status line texts of a scan.
#include "app/scan/scanTexts.h"

#include "app/results/creatureName.h"

std::string scanFinishedText(int count) {
  std::string text = "扫描结束，共扫描到";
  text += std::to_string(count);
  text += "个精灵，赶紧看看有没有自己喜欢的精灵吧，单击表头可以排序，双击可以喜行可以复制精灵坐标哦~";
  return text;
}

std::string unknownIdsText(int count) {
  if (count <= 0) return {};
  return "（" + std::to_string(count) + "个ID不在" + std::string(CreatureFileName) + "中）";
}

bool requestSucceeded(std::string_view statusText) {
  if (statusText.size() < 3) return false;
  int code = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    if (statusText[k] < '0' || statusText[k] > '9') return false;
    code = code * 10 + (statusText[k] - '0');
  }
  if (statusText.size() > 3 && statusText[3] != ' ') return false;
  return code >= 200 && code <= 299;
}

std::string scanFailedText(std::string_view statusText, std::string_view reason) {
  std::string text = "扫描失败（";
  text += statusText.empty() ? std::string_view("请求未能开始") : statusText;
  if (!reason.empty()) {
    text += "：";
    text += reason;
  }
  text += "），请检查网络和服务器后重新扫描";
  return text;
}
