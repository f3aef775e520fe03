// The texts and numbers behind the window commands.
#include "app/commandTexts.h"

#include "listview/sortKeys.h"
#include "text/text.h"

// Builds the texts that the window shows or copies and looks up the fixed rows behind its buttons
// and columns, keeping no state of its own. navigationHelpText gets its numbers from arrowStepOf,
// so a button's description follows the same row as its step. The share message is joined from a
// row's cells, and the two box texts append their outcome to a finished message.
std::string steppedCentreText(double coordinate, double step) { return numberToText(coordinate + step); }

std::string shareMessage(const ShareCells& cells) {
  std::string message = "发现";
  message += cells.name;
  message += "，坐标（纬度,经度）：";
  message += cells.latitude;
  message += ",";
  message += cells.longitude;
  message += "，消失时间：";
  message += cells.disappearTime;
  return message;
}

std::string copiedMessageText(std::string_view message) {
  return std::string(message) + "，以上消息复制成功，赶快粘贴分享给小伙伴吧";
}

std::string notCopiedMessageText(std::string_view message) {
  return std::string(message) + "，以上消息复制失败，剪贴板暂时无法写入，请稍后再试";
}

ColumnSort sortOfResultColumn(int column) {
  switch (column) {
    case 0:
      return {TenThousandthsOrder, false};  // creature ID
    case 4:
      return {DateTimeOrder, true};  // disappear time
    default:
      return {TextOrder, false};  // name, latitude, longitude
  }
}
