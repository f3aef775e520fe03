// The result list's five columns, declared once: each column's title, its width, how a click on its
// title sorts it, and the field of a result row that it shows. The fill, the commands, the
// highlighting, the sort and the layout all read this table, so a column is named in one place.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "listview/sortKeys.h"

// One row of the result list: the five texts a creature record gives.
struct ResultRow {
  std::string creatureId;
  std::string name;
  std::string latitude;
  std::string longitude;
  std::string disappearTime;
};

using ResultField = std::string ResultRow::*;

struct ResultColumn {
  const char* title;
  int width;               // pixels at 96 DPI
  int sortKind;            // SortKindNumber of listview/sortKeys.h
  bool autoSizeAfterSort;  // a sort by this column fits every column to its contents afterwards
  ResultField field;
};

// In column order, left to right.
inline constexpr ResultColumn ResultColumns[] = {
    {"精灵ID", 50, TenThousandthsOrder, false, &ResultRow::creatureId},
    {"精灵名字", 100, TextOrder, false, &ResultRow::name},
    {"纬度", 120, TextOrder, false, &ResultRow::latitude},
    {"精度", 120, TextOrder, false, &ResultRow::longitude},
    {"消失时间", 120, DateTimeOrder, true, &ResultRow::disappearTime},
};

inline constexpr int ResultColumnCount = static_cast<int>(std::size(ResultColumns));

// The column that shows `field`.
constexpr int columnOf(ResultField field) {
  for (int column = 0; column < ResultColumnCount; ++column) {
    if (ResultColumns[column].field == field) return column;
  }
  return -1;
}

// The row's texts in column order (the row is taken apart: its texts are moved, not copied).
inline std::array<std::string, ResultColumnCount> cellsInColumnOrder(ResultRow&& row) {
  std::array<std::string, ResultColumnCount> cells;
  for (int column = 0; column < ResultColumnCount; ++column)
    cells[column] = std::move(row.*ResultColumns[column].field);
  return cells;
}
