// The one way a distance is written, at the edges where its form changes.
#include "app/radar/distanceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/radar/radarTexts.h"
#include "text/codePage.h"

namespace {

TEST(DistanceText, MetresBelowAKilometreTenthsUpToTenWholeKilometresBeyond) {
  const struct {
    double metres;
    const char* text;
  } cases[] = {
      {0, "0 米"},
      {0.4, "0 米"},
      {12.5, "13 米"},
      {100, "100 米"},
      {250, "250 米"},
      {500, "500 米"},
      {517.2, "517 米"},
      {999.4, "999 米"},
      // Rounded first: what would be "1000 米" is a kilometre.
      {999.5, "1 公里"},
      {1000, "1 公里"},
      {1049, "1 公里"},
      {1050, "1.1 公里"},  // decimal rounding, whatever the double's binary value
      {1234, "1.2 公里"},
      {2000, "2 公里"},
      {2500, "2.5 公里"},
      {5000, "5 公里"},
      {9949, "9.9 公里"},
      {9950, "10 公里"},
      {10000, "10 公里"},
      {12499, "12 公里"},
      {12500, "13 公里"},
      {20000, "20 公里"},
      {200000, "200 公里"},
      {20015086, "20015 公里"},
      // Nothing to measure counts as nothing.
      {-3, "0 米"},
      {std::numeric_limits<double>::quiet_NaN(), "0 米"},
  };
  for (const auto& c : cases) EXPECT_EQ(gbkToUtf8(distanceText(c.metres)), gbkToUtf8(c.text)) << c.metres;
}

// The tips say a distance as the rings and the scale bar do.
TEST(DistanceText, TheTipsWriteDistancesTheSameWay) {
  const struct {
    double metres;
    double bearing;
    const char* text;
  } cases[] = {
      {517.2, 31, "距中心 517 米 东北"}, {999.6, 270, "距中心 1 公里 西"}, {1234, 180, "距中心 1.2 公里 南"},
      {15000, 0, "距中心 15 公里 北"},   {0.3, 90, "距中心 0 米"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gbkToUtf8(distanceFromCentreText(c.metres, c.bearing)), gbkToUtf8(c.text)) << c.metres;
  }
}

}  // namespace
