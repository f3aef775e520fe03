// The texts of a saved row's facts, shared by every format.
#include "app/export/exportDocument.h"

#include <cmath>

#include "app/export/isoTime.h"

// Turns a row's facts into the strings the writers put in files and lays them out by column.
// exportCellsOf takes its order from visitExportCells, while exportTitles sets headings by index,
// so the two must change together.
std::string disappearMomentText(const ExportRow& row) {
  if (!row.disappears) return {};
  return isoZonedTimeText(row.disappears->utcSeconds, row.disappears->offsetMinutes);
}

std::string distanceText(const ExportRow& row) {
  return std::to_string(static_cast<long long>(std::llround(row.distanceMetres)));
}

std::string directionText(const ExportRow& row) {
  // The remainder comes after rounding: 359.7 rounds to 360 and is written as 0, while the compass
  // word still gets the unrounded bearing.
  const long long degrees = std::llround(row.bearingDegrees) % 360;
  return std::string(compassWord(row.bearingDegrees)) + " " + std::to_string(degrees) + "°";
}

std::string watchedText(const ExportRow& row) { return row.watched ? "是" : "否"; }

std::array<std::string, ExportColumnCount> exportCellsOf(const ExportRow& row) {
  std::array<std::string, ExportColumnCount> cells;
  std::size_t column = 0;
  // Each view may point into a temporary string, so the text is copied here; nothing checks
  // `column`, so the visits must number exactly ExportColumnCount.
  visitExportCells(row, [&](std::string_view text) { cells[column++] = text; });
  return cells;
}

std::array<std::string, ExportColumnCount> exportTitles() {
  std::array<std::string, ExportColumnCount> titles;
  for (int column = 0; column < ResultColumnCount; ++column) titles[column] = ResultColumns[column].title;
  titles[ResultColumnCount] = DisappearMomentTitle;
  titles[ResultColumnCount + 1] = TimeLeftTitle;
  titles[ResultColumnCount + 2] = DistanceTitle;
  titles[ResultColumnCount + 3] = DirectionTitle;
  titles[ResultColumnCount + 4] = WatchedTitle;
  return titles;
}

std::string scanAndSaveTimesText(const ExportDocument& document) {
  std::string text;
  if (document.scannedAt) {
    text.append("扫描时间 ");
    text.append(isoZonedTimeText(document.scannedAt->utcSeconds, document.scannedAt->offsetMinutes));
    text.append("，");
  }
  text.append("保存时间 ");
  text.append(isoZonedTimeText(document.savedAt.utcSeconds, document.savedAt.offsetMinutes));
  return text;
}
