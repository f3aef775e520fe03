// The result list's optional columns: facts of a row worked out from its cells, "剩余时间" (the time
// left) and "距中心" (metres and direction from the scan's centre). Each is shown while its view choice
// is on (the 视图 submenu, the header's context menu), after the five columns of the rows' texts, which
// keep their places, titles and widths; off by default. They sort by their values, not their texts.
#pragma once

#include <string>

#include "app/radar/resultRowFacts.h"
#include "app/view/viewChoices.h"

struct OptionalColumn {
  const ViewChoice* choice;                    // its title is the choice's text
  int width;                                   // pixels at 96 DPI
  std::string (*text)(const RowFacts& facts);  // GBK
  double (*sortValue)(const RowFacts& facts);  // what a click on its title sorts by
  bool countsDown;                             // its text changes with the clock, and greys once passed
};

// "12分30秒", "已消失", or empty for a row without a time.
std::string timeLeftCellText(const RowFacts& facts);
// The seconds left; a row without a time before every other.
double timeLeftSortValue(const RowFacts& facts);
// "850 米 东北".
std::string distanceCellText(const RowFacts& facts);
// The metres.
double distanceSortValue(const RowFacts& facts);

// In the order they stand when both are shown.
inline constexpr OptionalColumn OptionalColumns[] = {
    {&TimeLeftColumnChoice, 90, timeLeftCellText, timeLeftSortValue, true},
    {&DistanceColumnChoice, 110, distanceCellText, distanceSortValue, false},
};

// Whether the row's time has passed: a column that counts down shows "已消失" in grey then.
bool timePassed(const RowFacts& facts);
