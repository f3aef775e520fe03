// The cookie and header text helpers, with the documented examples and double-byte cases.
#include "net/cookieText.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBetween, Table) {
  const struct {
    const char* text;
    const char* left;
    const char* right;
    int start;
    bool ignoreCase;
    const char* expected;
  } cases[] = {
      {"Set-Cookie: a=1; path=/", "Set-Cookie:", ";", 1, false, " a=1"},
      {"Set-Cookie: a=1; path=/", "Cookie2:", ";", 1, false, ""},  // no left marker
      {"Set-Cookie: a=1", "Set-Cookie:", ";", 1, false, ""},       // no right marker after it
      {"; Set-Cookie: a=1", "Set-Cookie:", ";", 1, false, ""},     // the right marker only before it
      {"say \"hello\" now", "#引号", "#引号", 1, false, "hello"},  // quote placeholder
      // The placeholder is replaced byte by byte, so it also counts right after a lone lead byte.
      {"a\x81\"b\"", "\x81#引号", "#引号", 1, false, "b"},
      {"x=[]", "[", "]", 1, false, ""},                            // right marker right after the left
      {"[a][b]", "[", "]", 2, false, "b"},                         // start position
      {"[a][b]", "[", "]", -5, false, "a"},                        // start below 1 counts as 1
      {"SET-COOKIE: a=1;", "Set-Cookie:", ";", 1, false, ""},      // exact case
      {"SET-COOKIE: a=1;", "Set-Cookie:", ";", 1, true, " a=1"},   // either case
      {"名字：精灵；等级：五", "：", "；", 1, false, "精灵"},      // double-byte markers
      // "拢" is 0xC2 0xA3 and "；" is 0xA3 0xBB: the marker never matches inside a character.
      {"（拢；）", "（", "；", 1, false, "拢"},
      {"", "a", "b", 1, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected)
        << c.text << " | " << c.left << " | " << c.right;
  }
}

TEST(MergeCookies, Table) {
  const struct {
    const char* cookies;
    const char* newCookies;
    const char* merged;
    const char* newAfter;
  } cases[] = {
      {"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1", "b=3;c=4"},
      {"a=1; b=2", "b=deleted", "a=1", "b=deleted"},
      {"", "x=1", "x=1", "x=1"},
      {"a=1", "", "a=1", ""},
      {"q=hello world", "", "q=helloworld", ""},
      {"", "x=1; x=1", "x=1", "x=1;x=1"},
      {"", "x=1; x=2", "x=1; x=2", "x=1;x=2"},
      {"a=1; a=2", "", "a=1", ""},
      {"", "", "", ""},
      {"A=1", "a=2", "a=2; A=1", "a=2"},                            // names are case-sensitive
      {"flag; a=1", "flag", "flag; a=1", "flag"},                   // a piece without "=" is its own name
      {"a=x=deleted", "", "", ""},                                  // the last eight bytes decide
      {"a=Deleted", "", "a=Deleted", ""},                           // exact case
      {"名=精灵;　级=五", "名=妖怪", "名=妖怪; 级=五", "名=妖怪"},  // full-width space removed
  };
  for (const auto& c : cases) {
    std::string cookies = c.cookies;
    std::string newCookies = c.newCookies;
    const std::string returned = mergeCookies(cookies, newCookies);
    EXPECT_EQ(cookies, c.merged) << c.cookies << " + " << c.newCookies;
    EXPECT_EQ(returned, c.merged);
    EXPECT_EQ(newCookies, c.newAfter);
  }
}

TEST(CookieName, Table) {
  EXPECT_EQ(cookieName("SID=abc"), "SID");
  EXPECT_EQ(cookieName("  SID =a=b"), "SID");
  EXPECT_EQ(cookieName("HttpOnly"), "HttpOnly");
  EXPECT_EQ(cookieName("　名字　=值"), "名字");
  EXPECT_EQ(cookieName(""), "");
}

TEST(CookieNameListed, Table) {
  const std::vector<std::string> pieces = {"a=1", " b=2", "flag"};
  EXPECT_TRUE(cookieNameListed(pieces, "a"));
  EXPECT_TRUE(cookieNameListed(pieces, "b"));
  EXPECT_TRUE(cookieNameListed(pieces, "flag"));
  EXPECT_FALSE(cookieNameListed(pieces, "A"));
  EXPECT_FALSE(cookieNameListed({}, "a"));
}

TEST(DropDuplicateParts, Table) {
  EXPECT_EQ(dropDuplicateParts("a=1; b=2; a=1", "; "), "a=1; b=2");
  EXPECT_EQ(dropDuplicateParts("a=1; a=2", "; "), "a=1; a=2");
  EXPECT_EQ(dropDuplicateParts("x,,y,,x", ","), "x,,y");  // the empty piece is kept once
  EXPECT_EQ(dropDuplicateParts("", "; "), "");
  EXPECT_EQ(dropDuplicateParts("甲；乙；甲", "；"), "甲；乙");
}

TEST(IndexOfText, Table) {
  const std::vector<std::string> list = {"a", "b", "a", ""};
  EXPECT_EQ(indexOfText(list, "a"), 1);
  EXPECT_EQ(indexOfText(list, "b"), 2);
  EXPECT_EQ(indexOfText(list, ""), 4);
  EXPECT_EQ(indexOfText(list, "A"), -1);
  EXPECT_EQ(indexOfText({}, "a"), -1);
}

TEST(SpaceHelpers, TrimAndRemove) {
  const struct {
    const char* text;
    const char* trimmed;
    const char* removed;
  } cases[] = {
      {"  a b  ", "a b", "ab"},
      {"　精灵　", "精灵", "精灵"},
      {"\ta\t", "\ta\t", "\ta\t"},  // tabs are not spaces
      {" 　 ", "", ""},
      {"", "", ""},
      // "啊" is B0 A1 and the full-width space A1 A1: the bytes A1 A1 in "啊\xA1\xA1" at odd offsets
      // are the trail byte of one character and the lead of the next, not a space.
      {"啊\xA1\xA1", "啊", "啊"},
      {"\xB0\xA1\xA1", "\xB0\xA1\xA1", "\xB0\xA1\xA1"},  // 啊 then a lone lead byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimSpaces(c.text), c.trimmed) << c.text;
    EXPECT_EQ(removeSpaces(c.text), c.removed) << c.text;
  }
}

}  // namespace
