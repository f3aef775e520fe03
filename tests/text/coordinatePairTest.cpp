// readCoordinatePair over the forms people paste, and over the texts that are no pair. Narrow literals
// are GBK here, so the full-width rows hold the double-byte forms themselves.
#include "text/coordinatePair.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PairCase {
  std::string text;
  std::string latitude;
  std::string longitude;
};

const PairCase Pairs[] = {
    // The program's own share message writes the pair this way; maps write it with a space.
    {"37.809297,-122.466856", "37.809297", "-122.466856"},
    {"37.8093, -122.4669", "37.8093", "-122.4669"},
    {"37.8093 -122.4669", "37.8093", "-122.4669"},
    {"37.8093 ,-122.4669", "37.8093", "-122.4669"},
    {"37.8093\t-122.4669\r\n", "37.8093", "-122.4669"},  // two cells of a spreadsheet row
    {"37.8093\r\n-122.4669", "37.8093", "-122.4669"},    // two lines
    {"  37.8093,   -122.4669  ", "37.8093", "-122.4669"},
    {"37.8093;-122.4669", "37.8093", "-122.4669"},
    {"37.8093; -122.4669", "37.8093", "-122.4669"},
    // Full-width commas, semicolons, digits, signs, points and spaces.
    {"37.8093，-122.4669", "37.8093", "-122.4669"},
    {"37.8093， -122.4669", "37.8093", "-122.4669"},
    {"37.8093；-122.4669", "37.8093", "-122.4669"},
    {"３７．８０９３，－１２２．４６６９", "37.8093", "-122.4669"},
    {"３７．８０９３　－１２２．４６６９", "37.8093", "-122.4669"},
    // Signs and points as people write them; one whole number beside a decimal one.
    {"+37.8,+122.4", "+37.8", "+122.4"},
    {"-33.86,151", "-33.86", "151"},
    {"0,0.0", "0", "0.0"},
    {".5,-.5", ".5", "-.5"},
    {"37.,-122.", "37.", "-122."},
    // The bounds themselves.
    {"90.0,180", "90.0", "180"},
    {"-90,-180.0", "-90", "-180.0"},
};

class Pair : public testing::TestWithParam<PairCase> {};

TEST_P(Pair, FillsBothBoxes) {
  const PairCase& c = GetParam();
  const std::optional<CoordinatePairText> pair = readCoordinatePair(c.text);
  ASSERT_TRUE(pair.has_value()) << c.text;
  EXPECT_EQ(pair->latitude, c.latitude);
  EXPECT_EQ(pair->longitude, c.longitude);
}

INSTANTIATE_TEST_SUITE_P(PastedForms, Pair, testing::ValuesIn(Pairs));

const std::string NoPairs[] = {
    // One number, or none: pasted as typed.
    "",
    "   ",
    "37.8093",
    "-122.4669",
    ",",
    "37.8093,",
    ",-122.4669",
    // Three numbers, or two separators.
    "37.8,-122.4,10",
    "37.8 -122.4 10",
    "37.8,,-122.4",
    "37.8;,-122.4",
    "37.8,;-122.4",
    // Words around or between them, or another character between them.
    "纬度37.8,经度-122.4",
    "37.8N,122.4W",
    "(37.8,-122.4)",
    "37.8/-122.4",
    "37.8、-122.4",
    "37.8 x -122.4",
    // Not plain decimal numbers.
    "1e1,-122.4",
    "37.8,-1.2e2",
    "37.8.1,-122.4",
    "37.8,--122.4",
    "37.8,-",
    "-,.",
    "0x25,-122.4",
    // Two whole numbers: one number with a decimal comma, more likely than a pair.
    "12,5",
    "37,-122",
    // Out of range: the latitude beyond 90 (a pair the other way round) or the longitude beyond 180.
    "-122.4669,37.8093",
    "90.0001,0.5",
    "-90.5,0",
    "37.8,180.0001",
    "37.8,-200.5",
    "99999999999999999999999.5,1.5",
    // Bytes that are no GBK text: a lead byte at the end, a double-byte character holding a comma.
    "37.8,-122.4\x81",
    "37.8\x81,-122.4",
};

class NoPair : public testing::TestWithParam<std::string> {};

TEST_P(NoPair, IsLeftAsTyped) { EXPECT_FALSE(readCoordinatePair(GetParam()).has_value()) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(OtherTexts, NoPair, testing::ValuesIn(NoPairs));

// A long text is not looked at, whatever it holds: a pair buried in spaces or digits past the bound.
TEST(CoordinatePair, ALongTextIsNoPair) {
  const std::string atTheBound =
      "37.8093,-122.4669" + std::string(LongestCoordinatePairBytes - std::string("37.8093,-122.4669").size(), ' ');
  ASSERT_EQ(atTheBound.size(), LongestCoordinatePairBytes);
  EXPECT_TRUE(readCoordinatePair(atTheBound).has_value());
  EXPECT_FALSE(readCoordinatePair(atTheBound + " ").has_value());
  EXPECT_FALSE(readCoordinatePair("37." + std::string(1 << 20, '1') + ",-122.4").has_value());
  EXPECT_FALSE(readCoordinatePair(std::string(1 << 20, ',')).has_value());
}

}  // namespace
