#include <gtest/gtest.h>

#include "text/text.h"

namespace {

struct FindCase {
  const char* text;
  const char* sought;
  int start;
  bool ignoreCase;
  int expected;
};

// "\xB0\x41" is a double-byte character whose second byte is the letter A; "\x81\x2C" one whose second
// byte is a comma. A match must never start on those second bytes.
const FindCase findCases[] = {
    {"hello world", "world", 1, false, 7},
    {"hello world", "o", 1, false, 5},
    {"hello world", "o", 6, false, 8},
    {"hello world", "o", 0, false, 5},
    {"hello world", "o", -7, false, 5},
    {"hello world", "o", 11, false, -1},
    {"hello world", "d", 11, false, 11},
    {"hello world", "d", 12, false, -1},
    {"hello world", "xyz", 1, false, -1},
    {"hello world", "WORLD", 1, false, -1},
    {"hello world", "WORLD", 1, true, 7},
    {"Hello", "hELLO", 1, true, 1},
    {"", "a", 1, false, -1},
    {"", "", 1, false, -1},
    {"abc", "", 1, false, 1},
    {"abc", "", 3, false, 1},
    {"abc", "", 4, false, -1},
    {"abc", "abcd", 1, false, -1},
    {"\xB0\x41" "A", "A", 1, false, 3},
    {"\xB0\x41" "a", "a", 1, true, 3},
    {"\xB0\x61" "A", "a", 1, true, 3},
    {"\x81\x2C" ",", ",", 1, false, 3},
    {"\xB0\x41", "A", 1, false, -1},
    {"扫描开始", "开始", 1, false, 5},
    {"扫描开始", "描", 1, false, 3},
    {"ab\xB0", "z", 1, false, -1},
    {"ab\xB0", "b", 1, false, 2},
    {"扫描开始扫描", "扫描", 3, false, 9},
    // A start on the second byte of 扫 reads the following bytes out of line and misses the match.
    {"扫描开始扫描", "扫描", 2, false, -1},
    // A start on a second byte moves on from there: that byte is read as a character of its own.
    {"\xB0\x41" "A", "A", 2, false, 2},
};

TEST(FindText, Table) {
  for (const auto& c : findCases) {
    EXPECT_EQ(findText(c.text, c.sought, c.start, c.ignoreCase), c.expected)
        << "text=\"" << c.text << "\" sought=\"" << c.sought << "\" start=" << c.start;
  }
}

TEST(FindText, DefaultsAreStartOneAndExactCase) {
  EXPECT_EQ(findText("aAa", "A"), 2);
  EXPECT_EQ(findText("aAa", "A", 1, true), 1);
}

TEST(FindText, IgnoreCaseTouchesOnlyAsciiLetters) {
  // "[" and "{" differ by 32 like letters of the two cases, but are not letters.
  EXPECT_EQ(findText("[", "{", 1, true), -1);
  EXPECT_EQ(findText("@", "`", 1, true), -1);
}

}  // namespace
