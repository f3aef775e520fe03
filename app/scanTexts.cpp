// Status line texts of a scan.
#include "app/scanTexts.h"

// Words the status line from a scan's count or a request's status text, and judges from that
// text's leading code whether the request succeeded.
std::string scanFinishedText(int count) {
  std::string text = "扫描结束，共扫描到";
  text += std::to_string(count);
  text += "个精灵，赶紧看看有没有自己喜欢的精灵吧，单击表头可以排序，双击可以喜行可以复制精灵坐标哦~";
  return text;
}
