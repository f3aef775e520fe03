// The area's grid: rings around the centre, each point's texts as an arrow writes them.
#include "app/area/areaGrid.h"

#include <cmath>
#include <cstdlib>

#include "app/area/areaTexts.h"
#include "text/text.h"

namespace {

// The ring of `ring` steps around the centre, clockwise from its north-west corner.
std::vector<std::pair<int, int>> ringSteps(int ring) {
  std::vector<std::pair<int, int>> steps;  // (north, east)
  if (ring == 0) return {{0, 0}};
  // Each later side skips the corners already given, so no point comes twice: ring 1 yields 3 + 2
  // + 2 + 1 = 8 points, ring 2 yields 16.
  for (int east = -ring; east <= ring; ++east) steps.emplace_back(ring, east);
  for (int north = ring - 1; north >= -ring; --north) steps.emplace_back(north, ring);
  for (int east = ring - 1; east >= -ring; --east) steps.emplace_back(-ring, east);
  for (int north = -ring + 1; north <= ring - 1; ++north) steps.emplace_back(north, -ring);
  return steps;
}

// The value a text written by numberToText reads back as: the place the box shows.
double asShown(double value) { return std::strtod(numberToText(value).c_str(), nullptr); }

// A longitude brought into -180..180 (both ends kept as they are).
double wrappedLongitude(double longitude) {
  if (!std::isfinite(longitude)) return longitude;
  // fmod keeps the sign and stays within 360 either way, so one shift is enough: 190 becomes -170
  // and -190 becomes 170, while exactly 180 stays.
  double wrapped = std::fmod(longitude, 360.0);
  if (wrapped > 180) wrapped -= 360;
  if (wrapped < -180) wrapped += 360;
  return asShown(wrapped);
}

std::string trimmedNarrow(std::string_view text) {
  // Narrowed before trimming, so that a blank produced by the conversion is trimmed as well.
  std::string narrow = narrowFullWidth(text);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t first = 0;
  while (first < narrow.size() && blank(narrow[first])) ++first;
  std::size_t last = narrow.size();
  while (last > first && blank(narrow[last - 1])) --last;
  return narrow.substr(first, last - first);
}

}  // namespace

// Works outward ring by ring, so an early stop leaves the points nearest the centre done. An even
// side gives the next smaller odd area: 4 gives (4 - 1) / 2 = 1 ring, a 3×3.
std::vector<AreaPoint> areaGrid(GeoPoint centre, int side, double step) {
  std::vector<AreaPoint> points;
  if (side < 1) return points;
  const int rings = (side - 1) / 2;
  for (int ring = 0; ring <= rings; ++ring) {
    for (const auto& [north, east] : ringSteps(ring)) {
      // Each offset is taken from the centre, not from the neighbouring point, so rounding does
      // not add up across the rings.
      const double latitude = asShown(centre.latitude + north * step);
      // Written as a negation so that a NaN latitude is skipped too. A 3×3 area centred on
      // latitude 90 loses its north row and has 6 points, so callers must not count on side ×
      // side.
      if (!(std::fabs(latitude) <= 90)) continue;
      const double longitude = wrappedLongitude(centre.longitude + east * step);
      AreaPoint point;
      point.at = {latitude, longitude};
      point.latitudeText = numberToText(latitude);
      point.longitudeText = numberToText(longitude);
      point.north = north;
      point.east = east;
      point.ring = ring;
      points.push_back(std::move(point));
    }
  }
  return points;
}

// Latitude is checked first, so when both texts are wrong the message names the latitude.
std::string areaCentreProblem(std::string_view latitudeText, std::string_view longitudeText) {
  if (!isDecimalNumber(trimmedNarrow(latitudeText))) return areaNotANumberText("纬度", latitudeText);
  if (!isDecimalNumber(trimmedNarrow(longitudeText))) return areaNotANumberText("经度", longitudeText);
  const GeoPoint centre = areaCentreOf(latitudeText, longitudeText);
  // A decimal text can still be too large for a double, hence the finite checks. A longitude of
  // 190 is accepted here, since areaGrid wraps it to -170.
  if (!std::isfinite(centre.latitude) || !std::isfinite(centre.longitude) || std::fabs(centre.latitude) > 90) {
    return areaOutOfRangeText(latitudeText, longitudeText);
  }
  return {};
}

// Does no checking of its own; call areaCentreProblem first and go on only when its result is
// empty.
GeoPoint areaCentreOf(std::string_view latitudeText, std::string_view longitudeText) {
  return {textToNumber(latitudeText), textToNumber(longitudeText)};
}
