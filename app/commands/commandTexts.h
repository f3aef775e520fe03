// The texts and numbers behind the window commands, apart from the window: the next centre of an arrow
// button, the default centre, the share message of a result row and the confirmation after copying
// it, and the sort of each result column.
#pragma once

#include <string>
#include <string_view>

#include "app/results/resultColumns.h"
#include "app/ui/formNames.h"

// The step of the arrow buttons, in decimal degrees (the double nearest to 0.02).
inline constexpr double CentreStep = 0.02;

// The centre that "◎" returns to.
inline constexpr std::string_view DefaultLatitudeText = "37.807976";
inline constexpr std::string_view DefaultLongitudeText = "-122.475876";

// How an arrow button moves the centre: which coordinate, by how much, and the compass direction that
// is (north is a greater latitude, east a greater longitude).
struct ArrowStep {
  FormName button;
  bool latitude;  // else the longitude
  double step;
  std::string_view direction;
};

// "←" adds to the longitude (east), "→" subtracts from it (west).
inline constexpr ArrowStep ArrowSteps[] = {
    {UpButton, true, CentreStep, "向北"},
    {DownButton, true, -CentreStep, "向南"},
    {LeftButton, false, CentreStep, "向东"},
    {RightButton, false, -CentreStep, "向西"},
};

// The step of an arrow button, or null for any other control.
const ArrowStep* arrowStepOf(FormName button);

// What a navigation button does, in words: its tooltip and the name a screen reader says for it (the
// button itself shows only an arrow), e.g. "经度 +0.02（向东）并扫描"; empty text for other controls.
std::string navigationHelpText(FormName button);

// The name a screen reader says for the result list, which has no text of its own.
inline constexpr std::string_view ResultListName = "扫描结果";

// The text an arrow writes into its edit box: `coordinate` (of the last scan) plus `step`, which is
// CentreStep or its negative, as numberToText writes it.
std::string steppedCentreText(double coordinate, double step);

// The cells of a result row that a share message names.
struct ShareCells {
  std::string_view name;
  std::string_view latitude;
  std::string_view longitude;
  std::string_view disappearTime;
};

// "发现" name "，坐标（纬度,经度）：" latitude "," longitude "，消失时间：" time, with nothing in between.
std::string shareMessage(const ShareCells& cells);
// The share message of a result row.
std::string shareMessageOf(const ResultRow& row);

// The coordinates of a result row as the cells show them, for the clipboard: "latitude,longitude".
std::string coordinatesText(const ResultRow& row);

// The box after a double click: the message and the confirmation, or, when nothing could be put on
// the clipboard, the message and a failure text.
std::string copiedMessageText(std::string_view message);
std::string notCopiedMessageText(std::string_view message);

// How a click on the header of a result column sorts: the sort kind, and whether every column is
// fitted to its contents afterwards (only for the disappear time).
struct ColumnSort {
  int kind;
  bool autoSize;
};
ColumnSort sortOfResultColumn(int column);
