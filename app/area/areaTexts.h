// The texts of the area scan: its menu items, its status line while it runs and at its end, why a
// centre is refused, and the lines that list the points that failed.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view AreaMenuText = "区域扫描";
inline constexpr std::string_view StopAreaText = "停止区域扫描";
inline constexpr std::string_view WatchAreaText = "自动扫描时扫描区域";

// "3×3": the item of an area of `side` × `side` points.
std::string areaSideText(int side);

// What the status line says while an area runs.
struct AreaProgress {
  int point = 1;              // the point asked now (or next), counted from 1
  int total = 1;              // the area's points
  int rows = 0;               // the creatures in the list so far
  long long waitSeconds = 0;  // a wait before the next request that the server asked for, else 0
};

// "区域扫描 7/25 …", then the creatures so far ("，已有123个精灵") and a wait the server asked for
// ("，服务器要求等待30秒").
std::string areaProgressText(const AreaProgress& progress);

// How an area ended, for its status line.
struct AreaOutcome {
  int rows = 0;        // the merged creatures
  int unknownIds = 0;  // of them, those whose ID the creature data file does not name
  int answered = 0;
  int failed = 0;
  int total = 0;
  bool stopped = false;
  // The failure of the last point that failed (its status text and reason), for an area of which no
  // point answered.
  std::string lastStatus;
  std::string lastReason;
};

// The one-point scan's summary for the merged count (or its failure text, when no point answered),
// then "（25个点中2个失败）" when points failed and "（区域扫描已停止，25个点中扫描了7个）" when it was stopped.
std::string areaSummaryText(const AreaOutcome& outcome);

// "（25个点中2个失败）"; empty text when none failed.
std::string areaFailedPointsText(int failed, int total);

// Why an area around a centre that is not a number is not scanned.
std::string areaNotANumberText(std::string_view which, std::string_view text);
// Why an area around a centre beyond the poles is not scanned.
std::string areaOutOfRangeText(std::string_view latitudeText, std::string_view longitudeText);

// One line of the list of the points that failed: "37.827976,-122.495876：" and why.
std::string areaFailedPointLine(std::string_view latitudeText, std::string_view longitudeText, std::string_view why);
