// The one way a distance is written.
#include "app/radar/distanceText.h"

#include <cmath>
#include <string>

std::string distanceText(double metres) {
  if (!(metres > 0)) metres = 0;
  const double wholeMetres = std::round(metres);
  if (wholeMetres < 1000) return std::to_string(static_cast<long long>(wholeMetres)) + " 米";
  // Tenths of a kilometre as a whole number, so that the rounding is decimal (1,050 m is 1.1 km).
  const long long tenths = std::llround(metres / 100);
  if (tenths < 100) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
      text.push_back('.');
      text.push_back(static_cast<char>('0' + tenths % 10));
    }
    return text + " 公里";
  }
  return std::to_string(std::llround(metres / 1000)) + " 公里";
}
