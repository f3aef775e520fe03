// The texts and numbers behind the window commands.
#include "app/commands/commandTexts.h"

#include "app/results/resultColumns.h"
#include "listview/sortKeys.h"
#include "text/text.h"

std::string steppedCentreText(double coordinate, double step) { return numberToText(coordinate + step); }

const ArrowStep* arrowStepOf(FormName button) {
  for (const ArrowStep& arrow : ArrowSteps) {
    if (arrow.button == button) return &arrow;
  }
  return nullptr;
}

std::string navigationHelpText(FormName button) {
  if (const ArrowStep* arrow = arrowStepOf(button)) {
    std::string text = arrow->latitude ? "纬度 " : "经度 ";
    text += arrow->step < 0 ? "-" : "+";
    text += numberToText(arrow->step < 0 ? -arrow->step : arrow->step);
    text += "（";
    text += arrow->direction;
    text += "）并扫描";
    return text;
  }
  if (button == CentreButton) {
    std::string text = "回到默认中心（";
    text += DefaultLatitudeText;
    text += ",";
    text += DefaultLongitudeText;
    text += "）并扫描";
    return text;
  }
  return {};
}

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

std::string shareMessageOf(const ResultRow& row) {
  return shareMessage({row.name, row.latitude, row.longitude, row.disappearTime});
}

std::string coordinatesText(const ResultRow& row) { return row.latitude + "," + row.longitude; }

std::string copiedMessageText(std::string_view message) {
  return std::string(message) + "，以上消息复制成功，赶快粘贴分享给小伙伴吧";
}

std::string notCopiedMessageText(std::string_view message) {
  return std::string(message) + "，以上消息复制失败，剪贴板暂时无法写入，请稍后再试";
}

ColumnSort sortOfResultColumn(int column) {
  if (column < 0 || column >= ResultColumnCount) return {TextOrder, false};
  return {ResultColumns[column].sortKind, ResultColumns[column].autoSizeAfterSort};
}
