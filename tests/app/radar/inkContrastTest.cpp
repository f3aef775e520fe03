// WCAG 2 contrast against the guidelines' own figures, and the ink of the radar's quieter texts: the
// system's grey kept where it is legible, moved no further than it must where it is not, under the
// colour schemes a user may have.
#include "app/radar/inkContrast.h"

#include <gtest/gtest.h>

namespace {

constexpr Colour rgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}

constexpr Colour Black = rgb(0, 0, 0);
constexpr Colour White = rgb(255, 255, 255);

TEST(InkContrast, RatiosAreTheGuidelinesOwn) {
  const struct {
    Colour a, b;
    double ratio;
  } cases[] = {
      {Black, White, 21.0},
      {White, Black, 21.0},  // whichever is lighter
      {White, White, 1.0},
      {rgb(0x76, 0x76, 0x76), White, 4.54},  // the lightest grey that passes on white
      {rgb(0x77, 0x77, 0x77), White, 4.48},
      {rgb(0x80, 0x80, 0x80), White, 3.95},
      {rgb(0xA0, 0xA0, 0xA0), White, 2.61},
      {rgb(0xFF, 0x00, 0x00), White, 4.00},
      {rgb(0x00, 0x00, 0xFF), White, 8.59},
      {rgb(0x00, 0xFF, 0x00), Black, 15.30},
      {rgb(0x6D, 0x6D, 0x6D), White, 5.17},
  };
  for (const auto& c : cases) EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005) << std::hex << c.a << " " << c.b;
}

TEST(InkContrast, TheGreyIsKeptWhereLegibleAndMovedJustFarEnoughWhereNot) {
  const struct {
    const char* scheme;
    Colour grey, background;
    bool kept;
  } cases[] = {
      {"classic: grey text on white", rgb(0x80, 0x80, 0x80), White, false},
      {"Wine's grey text on white (2.4:1)", rgb(0xA6, 0xA6, 0xA6), White, false},
      {"a dark grey on white", rgb(0x6D, 0x6D, 0x6D), White, true},
      {"a cream window", rgb(0x80, 0x80, 0x80), rgb(0xFF, 0xFB, 0xF0), false},
      {"high contrast black: green grey text on black", rgb(0x3F, 0xF2, 0x3F), Black, true},
      {"a dark window with a dark grey", rgb(0x50, 0x50, 0x50), rgb(0x20, 0x20, 0x20), false},
      {"a mid-grey window", rgb(0x60, 0x60, 0x60), rgb(0x80, 0x80, 0x80), false},
      {"grey lighter than a mid-grey window", rgb(0xB0, 0xB0, 0xB0), rgb(0x80, 0x80, 0x80), false},
      {"a blue window", rgb(0x80, 0x80, 0x80), rgb(0x00, 0x00, 0x80), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scheme);
    const Colour ink = legibleInk(c.grey, c.background);
    EXPECT_GE(contrastRatio(ink, c.background), LeastTextContrast);
    if (c.kept) {
      EXPECT_EQ(ink, c.grey);
      continue;
    }
    EXPECT_NE(ink, c.grey);
    // No further than it must: a step (of a 256th of the way) back towards the grey is no longer legible.
    const Colour target = contrastRatio(Black, c.background) >= contrastRatio(White, c.background) ? Black : White;
    const auto channel = [](Colour colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
    for (int shift : {0, 8, 16}) {
      const int from = channel(c.grey, shift), to = channel(target, shift), got = channel(ink, shift);
      EXPECT_TRUE(from <= to ? got >= from && got <= to : got <= from && got >= to) << shift;
    }
    const auto back = [&](int shift) {
      const int got = channel(ink, shift), from = channel(c.grey, shift);
      return got + (from > got ? 2 : from < got ? -2 : 0);
    };
    EXPECT_LT(contrastRatio(rgb(back(0), back(8), back(16)), c.background), LeastTextContrast);
  }
}

}  // namespace
