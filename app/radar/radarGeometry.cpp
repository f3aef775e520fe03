// The radar geometry: haversine distance, initial bearing, the eight compass words, and the
// equirectangular projection onto pixels.
#include "app/radar/radarGeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

// The compass words in clockwise order from north, GBK.
constexpr std::string_view CompassWords[] = {"北", "东北", "东", "东南", "南", "西南", "西", "西北"};

constexpr double MetresPerDegree = EarthRadiusMetres * RadiansPerDegree;

// A longitude difference in degrees brought into -180 to 180 (one already there is left as it is).
double shortLongitudeDifference(double degrees) {
  if (degrees >= -180.0 && degrees <= 180.0) return degrees;
  double difference = std::fmod(degrees, 360.0);
  if (difference > 180.0) difference -= 360.0;
  if (difference < -180.0) difference += 360.0;
  return difference;
}

// A pixel offset rounded to the nearest whole pixel, halves away from zero; far-off places stay far off
// instead of overflowing.
// (By the whole part and the rest, which is exact below the limit, rather than a call to lround: the
// radar rounds two of these a row for thousands of rows.)
int roundedPixels(double pixels) {
  constexpr double Limit = 1 << 24;
  if (!(pixels > -Limit)) return -static_cast<int>(Limit);
  if (!(pixels < Limit)) return static_cast<int>(Limit);
  int whole = static_cast<int>(pixels);
  const double rest = pixels - whole;
  if (rest >= 0.5) ++whole;
  if (rest <= -0.5) --whole;
  return whole;
}

}  // namespace

double distanceMetres(GeoPoint from, GeoPoint to) {
  const double latitude1 = from.latitude * RadiansPerDegree;
  const double latitude2 = to.latitude * RadiansPerDegree;
  const double halfLatitude = (to.latitude - from.latitude) * RadiansPerDegree / 2;
  const double halfLongitude = shortLongitudeDifference(to.longitude - from.longitude) * RadiansPerDegree / 2;
  const double a = std::sin(halfLatitude) * std::sin(halfLatitude) +
                   std::cos(latitude1) * std::cos(latitude2) * std::sin(halfLongitude) * std::sin(halfLongitude);
  return 2 * EarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, a)));
}

double bearingDegrees(GeoPoint from, GeoPoint to) {
  const double latitude1 = from.latitude * RadiansPerDegree;
  const double latitude2 = to.latitude * RadiansPerDegree;
  const double longitude = shortLongitudeDifference(to.longitude - from.longitude) * RadiansPerDegree;
  const double y = std::sin(longitude) * std::cos(latitude2);
  const double x =
      std::cos(latitude1) * std::sin(latitude2) - std::sin(latitude1) * std::cos(latitude2) * std::cos(longitude);
  if (x == 0 && y == 0) return 0;
  double degrees = std::atan2(y, x) / RadiansPerDegree;
  if (degrees < 0) degrees += 360.0;
  return degrees >= 360.0 ? 0 : degrees;
}

std::string_view compassWord(double bearing) {
  double degrees = std::fmod(bearing, 360.0);
  if (degrees < 0) degrees += 360.0;
  if (!(degrees >= 0)) degrees = 0;  // not a number
  const int sector = static_cast<int>(std::floor((degrees + 22.5) / 45.0)) % 8;
  return CompassWords[sector];
}

Projection::Projection(GeoPoint centre)
    : centre_(centre), metresEastPerDegree_(MetresPerDegree * std::cos(centre.latitude * RadiansPerDegree)) {}

PlaneOffset Projection::offsetOf(GeoPoint point) const {
  const double north = (point.latitude - centre_.latitude) * MetresPerDegree;
  const double east = shortLongitudeDifference(point.longitude - centre_.longitude) * metresEastPerDegree_;
  return {east, north};
}

PlaneOffset projectedOffset(GeoPoint centre, GeoPoint point) { return Projection(centre).offsetOf(point); }

double offsetLength(PlaneOffset offset) { return std::hypot(offset.east, offset.north); }

PixelPoint pixelOf(PlaneOffset offset, PixelPoint centre, double pixelsPerMetre) {
  return {centre.x + roundedPixels(offset.east * pixelsPerMetre),
          centre.y - roundedPixels(offset.north * pixelsPerMetre)};
}
