// The radar's geometry: distances and bearings against known pairs, the compass words at their
// boundaries, and the projection of known offsets onto pixels.
#include "app/radar/radarGeometry.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// One kilometre of latitude on the sphere of the Earth's mean radius, in degrees.
constexpr double KilometreOfLatitude = 1000 / (EarthRadiusMetres * 3.14159265358979323846 / 180);

struct PairCase {
  const char* what;
  GeoPoint from;
  GeoPoint to;
  double metres;
  double tolerance;
  double bearing;  // degrees
  std::string_view word;
};

TEST(RadarGeometry, DistanceAndBearingOfKnownPairs) {
  const PairCase cases[] = {
      {"1 km north", {37.8, -122.4}, {37.8 + KilometreOfLatitude, -122.4}, 1000, 0.001, 0, "北"},
      {"1 km south", {37.8, -122.4}, {37.8 - KilometreOfLatitude, -122.4}, 1000, 0.001, 180, "南"},
      // 0.02 degrees of longitude at latitude 37.8: about 1,760 m (cos 37.8° x 2,224 m).
      {"0.02° east at 37.8", {37.8, -122.475876}, {37.8, -122.455876}, 1757.22, 0.01, 89.994, "东"},
      {"0.02° west at 37.8", {37.8, -122.475876}, {37.8, -122.495876}, 1757.22, 0.01, 270.006, "西"},
      {"north-east on the equator", {0, 0}, {0.01, 0.01}, 1572.53, 0.01, 45.0, "东北"},
      {"south-west on the equator", {0, 0}, {-0.01, -0.01}, 1572.53, 0.01, 225.0, "西南"},
      // London to Paris, the haversine distance on this sphere.
      {"London to Paris", {51.5074, -0.1278}, {48.8566, 2.3522}, 343556.06, 0.05, 148.1, "东南"},
      // Across the 180th meridian the short way round: 0.02 degrees, not 359.98.
      {"across the date line", {0, 179.99}, {0, -179.99}, 2223.90, 0.01, 90.0, "东"},
      {"the same place", {37.8, -122.4}, {37.8, -122.4}, 0, 0, 0, "北"},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(distanceMetres(c.from, c.to), c.metres, c.tolerance);
    EXPECT_NEAR(bearingDegrees(c.from, c.to), c.bearing, 0.05);
    EXPECT_EQ(compassWord(bearingDegrees(c.from, c.to)), c.word);
  }
}

TEST(RadarGeometry, EachCompassWordCoversTheFortyFiveDegreesAroundItsDirection) {
  const struct {
    double bearing;
    std::string_view word;
  } cases[] = {
      {0, "北"},     {22.49, "北"},   {22.5, "东北"}, {45, "东北"},    {67.49, "东北"}, {67.5, "东"},
      {90, "东"},    {112.5, "东南"}, {135, "东南"},  {157.5, "南"},   {180, "南"},     {202.5, "西南"},
      {225, "西南"}, {247.5, "西"},   {270, "西"},    {292.5, "西北"}, {315, "西北"},   {337.49, "西北"},
      {337.5, "北"}, {359.99, "北"},  {360, "北"},    {-10, "北"},     {-90, "西"},     {450, "东"},
  };
  for (const auto& c : cases) EXPECT_EQ(compassWord(c.bearing), c.word) << c.bearing;
}

struct ProjectionCase {
  const char* what;
  GeoPoint centre;
  GeoPoint point;
  double east;  // metres
  double north;
};

TEST(RadarGeometry, TheProjectionScalesLongitudeByTheCosineOfTheCentresLatitude) {
  const ProjectionCase cases[] = {
      {"1 km north", {37.8, -122.4}, {37.8 + KilometreOfLatitude, -122.4}, 0, 1000},
      {"0.02° east", {37.8, -122.475876}, {37.8, -122.455876}, 1757.22, 0},
      {"0.02° east on the equator", {0, 10}, {0, 10.02}, 2223.90, 0},
      {"0.02° east at 60°, half of the equator's", {60, 10}, {60, 10.02}, 1111.95, 0},
      {"south-west", {37.8, -122.4}, {37.8 - KilometreOfLatitude, -122.42}, -1757.22, -1000},
      {"across the date line", {0, 179.99}, {0, -179.99}, 2223.90, 0},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PlaneOffset offset = projectedOffset(c.centre, c.point);
    EXPECT_NEAR(offset.east, c.east, 0.01);
    EXPECT_NEAR(offset.north, c.north, 0.001);
  }
  EXPECT_NEAR(offsetLength({300, 400}), 500, 1e-9);
}

struct PixelCase {
  PlaneOffset offset;
  PixelPoint centre;
  double pixelsPerMetre;
  PixelPoint expected;
};

TEST(RadarGeometry, OffsetsBecomePixelsNorthUpRoundedToTheNearestPixel) {
  const PixelCase cases[] = {
      {{0, 0}, {190, 170}, 0.15, {190, 170}},
      // 1 km north at 0.15 pixels a metre: 150 pixels up.
      {{0, 1000}, {190, 170}, 0.15, {190, 20}},
      // 0.02° east at latitude 37.8 (1,757.22 m) on a 2 km ring of 150 pixels: 131.79 pixels right.
      {{1757.22, 0}, {190, 170}, 150.0 / 2000, {322, 170}},
      {{-1757.22, -1000}, {190, 170}, 150.0 / 2000, {58, 245}},
      // Halves go away from the centre, both ways.
      {{2.5, -2.5}, {100, 100}, 1, {103, 103}},
      {{-2.5, 2.5}, {100, 100}, 1, {97, 97}},
      {{15, -25}, {100, 100}, 1, {115, 125}},
      // Just short of a half stays, both ways.
      {{0.49999999999999994, -0.49999999999999994}, {100, 100}, 1, {100, 100}},
      {{-1.4999999999999998, 1.4999999999999998}, {100, 100}, 1, {99, 99}},
      // At 144 DPI the same ring is 225 pixels: everything 1.5 times as far from the centre.
      {{0, 1000}, {285, 255}, 225.0 / 1000, {285, 30}},
  };
  for (const PixelCase& c : cases) {
    EXPECT_EQ(pixelOf(c.offset, c.centre, c.pixelsPerMetre), c.expected)
        << c.offset.east << ", " << c.offset.north << " at " << c.pixelsPerMetre;
  }
  // A place on the other side of the Earth stays far off instead of overflowing.
  const PixelPoint far = pixelOf({2e7, -2e7}, {100, 100}, 1e3);
  EXPECT_GT(far.x, 1000000);
  EXPECT_GT(far.y, 1000000);
}

}  // namespace
