/*
 * Checks how splitText cuts GBK text at a separator of one or more characters.
 */
#include <gtest/gtest.h>

#include "text/text.h"

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
  const char* text;
  const char* separator;
  Pieces expected;
};

// A separator at the very end opens no further piece, so ",," gives two empty pieces, not three.
// Matches are taken from the left: "b---c" splits after b and leaves "-c".
const SplitCase splitCases[] = {
    {"a,b,c", ",", {"a", "b", "c"}},
    {"a,b,c,", ",", {"a", "b", "c"}},
    {",a", ",", {"", "a"}},
    {"a,,b", ",", {"a", "", "b"}},
    {",", ",", {""}},
    {",,", ",", {"", ""}},
    {"", ",", {}},
    {"abc", ",", {"abc"}},
    {"1----妙蛙\r\n2----火龙\r\n", "\r\n", {"1----妙蛙", "2----火龙"}},
    {"1----妙蛙", "----", {"1", "妙蛙"}},
    // A comma as the second byte of a double-byte character is no separator.
    {"\x81\x2C,x", ",", {"\x81\x2C", "x"}},
    {"a--b---c", "--", {"a", "b", "-c"}},
};

TEST(SplitText, Table) {
  for (const auto& c : splitCases) {
    EXPECT_EQ(splitText(c.text, c.separator), c.expected) << "text=\"" << c.text << "\"";
  }
}

}  // namespace
