/*
 * Checks the conversions between GBK text and numbers: textToNumber and textToInteger read the
 * number a text begins with, and numberToText writes a double. Tables pair inputs with exact
 * results, and two further tests cover very long digit runs and the way from text to number and
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/text.h"

namespace {

struct ToNumberCase {
  const char* text;
  double expected;
};

// Leading blanks are skipped, the two-byte A1 A1 among them, and reading stops at the first
// character that cannot continue the number: "2e+" gives 2 because an exponent needs digits, and
// "0x1A" gives the 0 before the x.
const ToNumberCase toNumberCases[] = {
    {"37.807976", 37.807976},
    {"-122.475876", -122.475876},
    {"  +12.5abc", 12.5},
    {"\t\r\n 7", 7},
    {"1e3", 1000},
    {"1E-2x", 0.01},
    {"2e", 2},
    {"2e+", 2},
    {"3.", 3},
    {".5", 0.5},
    {".", 0},
    {"-", 0},
    {"abc", 0},
    {"", 0},
    {"0x1A", 0},
    {"inf", 0},
    {"nan", 0},
    {"３７．８", 37.8},
    {"－１２", -12},
    {"\xA1\xA1" "5", 5},
    {"１ｅ２", 100},
    {"1,5", 1},
    {"1e400", std::numeric_limits<double>::infinity()},
    {"-1e400", -std::numeric_limits<double>::infinity()},
    {"1e-400", 0},
};

TEST(TextToNumber, Table) {
  for (const auto& c : toNumberCases) {
    EXPECT_EQ(textToNumber(c.text), c.expected) << "text=\"" << c.text << "\"";
  }
}

struct ToIntegerCase {
  const char* text;
  std::int32_t expected;
};

// Values beyond 32 bits wrap modulo 2^32 and are not clamped: 4294967297 gives 1. In the last row
// 1469283623000 leaves 404807768.
const ToIntegerCase toIntegerCases[] = {
    {"25", 25},
    {"  -7x", -7},
    {"+8", 8},
    {"3.9", 3},
    {"", 0},
    {"abc", 0},
    {"- 5", 0},
    {"１５１", 151},
    {"\xA1\xA1－３", -3},
    {"2147483647", 2147483647},
    {"2147483648", -2147483647 - 1},
    {"4294967296", 0},
    {"4294967297", 1},
    {"-2147483649", 2147483647},
    {"1469283623000", static_cast<std::int32_t>(1469283623000LL % 4294967296LL - 4294967296LL)},
};

TEST(TextToNumber, LongDigitRunsUnderflowAndOverflowLikeStrtod) {
  EXPECT_EQ(textToNumber("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(textToNumber("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
  // The 1 stands at decimal place 404, so 1e404 brings it back to exactly 1; digits scaled without
  // the exponent would already have become 0.
  EXPECT_EQ(textToNumber("0.000" + std::string(400, '0') + "1e404"), 1.0);
}

TEST(TextToInteger, Table) {
  for (const auto& c : toIntegerCases) {
    EXPECT_EQ(textToInteger(c.text), c.expected) << "text=\"" << c.text << "\"";
  }
}

struct ToTextCase {
  double value;
  const char* expected;
};

// Thirteen significant digits with trailing zeros dropped; below 0.0001 or from 1e13 the exponent
// form, with at least three exponent digits. Rounding comes first: 9999999999999.5 becomes 1e+013.
const ToTextCase toTextCases[] = {
    {0, "0"},
    {-0.0, "-0"},
    {1, "1"},
    {-3, "-3"},
    {0.5, "0.5"},
    {37.827976, "37.827976"},
    {-122.455876, "-122.455876"},
    {37.807976 + 0.02, "37.827976"},
    {-122.475876 + 0.02, "-122.455876"},
    {0.02 - 0.02, "0"},
    {0.1 + 0.2, "0.3"},
    {0.0001, "0.0001"},
    {0.00001, "1e-005"},
    {0.000012345, "1.2345e-005"},
    {1e13, "1e+013"},
    {9999999999999, "9999999999999"},
    {99999999999999, "1e+014"},
    {9999999999999.5, "1e+013"},
    {1.5e20, "1.5e+020"},
    {1e100, "1e+100"},
    {1.7976931348623157e308, "1.797693134862e+308"},
    {5e-324, "4.940656458412e-324"},
    {123456789.123456789, "123456789.1235"},
    {2.5, "2.5"},
    {1234567890123.4, "1234567890123"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), "nan"},
};

TEST(NumberToText, Table) {
  for (const auto& c : toTextCases) {
    EXPECT_EQ(numberToText(c.value), c.expected) << "value=" << c.value;
  }
}

TEST(NumberToText, ReadsBackAsTheSameTextThroughTextToNumber) {
  for (double v : {37.807976, -122.475876, 0.02, 1e-5, 123.456}) {
    // Compares texts, not doubles, since digits past the thirteenth are lost in writing.
    EXPECT_EQ(numberToText(textToNumber(numberToText(v))), numberToText(v));
  }
}

}  // namespace
