// The scaling of the 96-DPI layout: exact at 96 DPI, rounded to the nearest pixel elsewhere.
#include "app/ui/dpiScale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
  int pixels;
  int fromDpi;
  int toDpi;
  int expected;
};

TEST(DpiScale, ScalesTheLayoutNumbersAndRoundsToTheNearestPixel) {
  const ScaleCase cases[] = {
      // At 96 DPI every number of the layout stays as it is.
      {670, 96, 96, 670},
      {522, 96, 96, 522},
      {0, 96, 96, 0},
      {-3, 96, 96, -3},
      // 150 % and 200 %; an odd number at 150 % gives a half, rounded away from zero as MulDiv does.
      {469, 96, 144, 704},
      {75, 96, 144, 113},
      {27, 96, 144, 41},
      {50, 96, 144, 75},
      {120, 96, 192, 240},
      // 125 % and 175 %, negative numbers rounded as their magnitude.
      {11, 96, 120, 14},
      {6, 96, 120, 8},
      {2, 96, 120, 3},
      {-2, 96, 120, -3},
      {11, 96, 168, 19},
      // Back from a larger DPI (a column width carried to another monitor).
      {75, 144, 96, 50},
      {113, 144, 96, 75},
      {180, 144, 120, 150},
      // No scale to carry over from.
      {42, 0, 144, 42},
      {42, -96, 144, 42},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(rescaleForDpi(c.pixels, c.fromDpi, c.toDpi), c.expected)
        << c.pixels << " from " << c.fromDpi << " to " << c.toDpi;
    if (c.fromDpi == BaseDpi) {
      EXPECT_EQ(scaleForDpi(c.pixels, c.toDpi), c.expected);
    }
  }
}

TEST(DpiScale, LargeLengthsDoNotOverflow) {
  EXPECT_EQ(scaleForDpi(2'000'000'000, 96), 2'000'000'000);
  EXPECT_EQ(rescaleForDpi(1'000'000'000, 192, 96), 500'000'000);
}

}  // namespace
