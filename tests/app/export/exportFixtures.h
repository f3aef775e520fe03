// Small fixed documents for the writers' tests and for the files that the Python readers read back:
// quoting, Chinese text, a watched row, a row with no time, a row off the map, and an empty document.
#pragma once

#include "app/export/exportDocument.h"

// 2016-12-20 10:11:40 UTC, which is 18:11:40 at +08:00.
inline constexpr std::int64_t FixtureNow = 1482228700;

inline ExportRow fixtureRow(std::array<std::string, ResultColumnCount> cells, GeoPoint position,
                            std::optional<ZonedMoment> disappears, std::string timeLeft, double metres, double degrees,
                            bool watched) {
  ExportRow row;
  row.cells = std::move(cells);
  row.position = position;
  row.disappears = disappears;
  row.timeLeft = std::move(timeLeft);
  row.distanceMetres = metres;
  row.bearingDegrees = degrees;
  row.watched = watched;
  return row;
}

inline ExportDocument fixtureDocument() {
  ExportDocument document;
  document.centre = {37.807976, -122.475876};
  document.savedAt = {FixtureNow, 480};
  document.scannedAt = ZonedMoment{FixtureNow - 60, 480};
  document.rows = {
      fixtureRow({"16", "小火龙", "37.8", "-122.47", "2016-12-20 18:16:40"}, {37.8, -122.47},
                 ZonedMoment{FixtureNow + 300, 480}, "还剩 5分0秒", 1012.4, 151.6, false),
      fixtureRow({"25", "名\"字,带逗号", "37.81", "-122.48}", "2016-12-20 18:41:40"}, {37.81, -122.48},
                 ZonedMoment{FixtureNow + 1800, 480}, "还剩 30分0秒", 456.0, 309.9, true),
      fixtureRow({"7", "a<b>&c'd", " 37.9", "-122.5", ""}, {37.9, -122.5}, std::nullopt, "", 10500.2, 348.1, false),
      // A script-form time, written in Los Angeles on the morning the clocks went back.
      fixtureRow({"133", "两行\r\n\t名字", "37.79", "-122.45", "2016-11-6 03:00:00"}, {37.79, -122.45},
                 ZonedMoment{1478430000, -480}, "已消失", 2810.0, 130.0, true),
      // A row whose latitude is no place: left off the map files, kept in the others.
      fixtureRow({"99", "超界", "95", "-122.4", "2016-12-20 18:12:00"}, {95, -122.4}, ZonedMoment{FixtureNow + 20, 480},
                 "还剩 20秒", 6000000.0, 0.0, false),
  };
  return document;
}

inline ExportDocument emptyFixtureDocument() {
  ExportDocument document;
  document.centre = {0.00001, 180};
  document.savedAt = {0, 0};
  return document;
}
