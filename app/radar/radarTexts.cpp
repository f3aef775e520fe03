// The radar's and the rows' tip texts.
#include "app/radar/radarTexts.h"

#include <cmath>

#include "app/radar/distanceText.h"
#include "app/radar/radarGeometry.h"

// Builds the tips in layers: the distance with its compass word, then the centre prefix, then name
// and time left around it. An empty name or time is dropped along with its separator.
std::string distanceFromCentreText(double metres, double bearingDegrees) {
  return "距中心 " + distanceAndDirectionText(metres, bearingDegrees);
}

std::string distanceAndDirectionText(double metres, double bearingDegrees) {
  std::string text = distanceText(metres);
  // Tests the rounded metres: 0.4 m counts as 0 and gets no direction, 0.5 m rounds to 1 and does.
  if (std::round(metres) > 0) text.append(" ").append(compassWord(bearingDegrees));
  return text;
}

std::string rowInfoTipText(std::string_view timeLeft, double metres, double bearingDegrees) {
  std::string text(timeLeft);
  if (!text.empty()) text += TipSeparator;
  return text + distanceFromCentreText(metres, bearingDegrees);
}

std::string dotTipText(std::string_view name, std::string_view timeLeft, double metres, double bearingDegrees) {
  std::string text(name);
  if (!text.empty()) text += TipSeparator;
  text += distanceFromCentreText(metres, bearingDegrees);
  if (!timeLeft.empty()) {
    text += TipSeparator;
    text += timeLeft;
  }
  return text;
}
