// The texts of the radar window and of the result rows' tips: the window's caption, the line of an empty
// scan, and how a row's distance, direction and time left are said.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view RadarWindowTitle = "Vantelo 雷达";

// Shown in the picture of a scan that found no creature.
inline constexpr std::string_view NoCreaturesNearText = "附近没有精灵";

// Between the parts of a tip.
inline constexpr std::string_view TipSeparator = " · ";

// "距中心 850 米 东北", "距中心 1.2 公里 西": the distance as app/radar/distanceText.h writes it and the
// compass word of the bearing; no word at the centre itself (a distance that rounds to 0 m).
std::string distanceFromCentreText(double metres, double bearingDegrees);

// The same without "距中心 ", under a title that says it: "850 米 东北".
std::string distanceAndDirectionText(double metres, double bearingDegrees);

// The info tip of a result row: "还剩 12分30秒 · 距中心 850 米 东北", or the distance alone when the row
// has no time left to say (`timeLeft` empty).
std::string rowInfoTipText(std::string_view timeLeft, double metres, double bearingDegrees);

// The tip of a dot in the radar: the creature's name, then the distance and direction, then the time left:
// "霜角獾 · 距中心 850 米 东北 · 还剩 12分30秒".
std::string dotTipText(std::string_view name, std::string_view timeLeft, double metres, double bearingDegrees);
