// What a saved file holds: the rows of the result list as their cells show them, with the facts worked
// out at the moment of saving (the disappear moment as a value, the time left, the distance and
// direction from the scan's centre, whether the row is watched), and the scan's centre and time for
// the heading. Every writer of app/export/ reads this and nothing else, so the writers need no window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/radar/radarGeometry.h"
#include "app/results/resultColumns.h"

// A moment with the zone offset its cell was written in: `utcSeconds` since 1970 UTC, shown at
// `offsetMinutes` east of UTC.
struct ZonedMoment {
  std::int64_t utcSeconds = 0;
  int offsetMinutes = 0;
};

struct ExportRow {
  std::array<std::string, ResultColumnCount> cells;  // GBK, in column order, as the list shows them
  GeoPoint position;                                 // the coordinate cells read as numbers
  std::optional<ZonedMoment> disappears;             // nothing when the cell names no time
  std::string timeLeft;                              // "还剩 12分30秒", "已消失" or empty, at the saving
  double distanceMetres = 0;                         // from the scan's centre
  double bearingDegrees = 0;                         // from the scan's centre, clockwise from north
  bool watched = false;
};

struct ExportDocument {
  GeoPoint centre;                       // the centre of the scan the rows came from
  ZonedMoment savedAt;                   // the moment of saving, in the local zone
  std::optional<ZonedMoment> scannedAt;  // when that scan ended, in the local zone; nothing when unknown
  std::vector<ExportRow> rows;
};

// The heading's times: "扫描时间 2027-01-02T12:00:00+08:00，保存时间 …" (the scan's part only when known).
std::string scanAndSaveTimesText(const ExportDocument& document);

// The titles of the columns every format adds after the five of the list, in this order.
inline constexpr std::string_view DisappearMomentTitle = "消失时刻";
inline constexpr std::string_view TimeLeftTitle = "剩余时间";
inline constexpr std::string_view DistanceTitle = "距中心(米)";
inline constexpr std::string_view DirectionTitle = "方向";
inline constexpr std::string_view WatchedTitle = "特别关注";

// The texts of a row's facts as every format writes them (GBK).
std::string disappearMomentText(const ExportRow& row);  // ISO 8601 with its offset, or empty
std::string distanceText(const ExportRow& row);         // whole metres
std::string directionText(const ExportRow& row);        // "东北 45°"
std::string watchedText(const ExportRow& row);          // "是" or "否"

// All the texts of a row in the order of the header (the five cells, then the five facts).
inline constexpr int ExportColumnCount = ResultColumnCount + 5;
std::array<std::string, ExportColumnCount> exportCellsOf(const ExportRow& row);

// The same texts handed to `visit` one by one, in that order, the cells where they stand: for a
// writer of many rows, which has no use for a copy of each.
template <class Visit>
void visitExportCells(const ExportRow& row, Visit&& visit) {
  for (const std::string& cell : row.cells) visit(std::string_view(cell));
  visit(std::string_view(disappearMomentText(row)));
  visit(std::string_view(row.timeLeft));
  visit(std::string_view(distanceText(row)));
  visit(std::string_view(directionText(row)));
  visit(std::string_view(watchedText(row)));
}
std::array<std::string, ExportColumnCount> exportTitles();
