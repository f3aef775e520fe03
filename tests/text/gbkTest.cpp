// The program's GBK character rule and the quote placeholder.
#include <gtest/gtest.h>

#include "text/gbk.h"
#include "text/quotePlaceholder.h"

namespace {

TEST(GbkCharacterLength, Table) {
  const struct {
    std::string_view text;
    std::size_t at;
    std::size_t expected;
  } cases[] = {
      {"a", 0, 1},
      {"精灵", 0, 2},
      {"精灵", 2, 2},
      {"\x80"
       "a",
       0, 2},                                 // 0x80 starts a pair under the program's rule, unlike the exact code page
      {"a\xB5", 1, 1},                        // a lead byte at the very end stands alone
      {std::string_view("\xFF\0", 2), 0, 2},  // any next byte goes with the lead byte, even a zero byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gbkCharacterLength(c.text, c.at), c.expected) << "at " << c.at;
  }
  EXPECT_TRUE(isGbkLeadByte('\x80'));
  EXPECT_FALSE(isGbkLeadByte('\x7F'));
}

TEST(ReplaceQuotePlaceholder, Table) {
  const struct {
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {"", ""},
      {"no placeholder", "no placeholder"},
      {"#引号a#引号", "\"a\""},
      {"#引号#引号", "\"\""},
      {"##引号引号", "#\"引号"},
      {"#引", "#引"},
      // The scan compares bytes, not characters: a placeholder right after a lone lead byte is
      // replaced, although walking by characters would pair that byte with the "#" and miss it.
      {"\x81#引号", "\x81\""},
      {"精#引号", "精\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceQuotePlaceholder(c.text), c.expected);
  }
}

}  // namespace
