#include <gtest/gtest.h>

#include "text/codePage.h"

namespace {

using namespace std::string_literals;

TEST(GbkToUtf16, EmptyTextGivesEmptyBytes) { EXPECT_EQ(gbkToUtf16(""), ""); }

TEST(GbkToUtf16, AppendsOneZeroCharacter) {
  EXPECT_EQ(gbkToUtf16("A"), "A\0\0\0"s);
  // 扫 is U+626B, 描 U+63CF.
  EXPECT_EQ(gbkToUtf16("扫描"), "\x6B\x62\xCF\x63\0\0"s);
}

TEST(GbkToUtf16, EuroSignIsByte80) { EXPECT_EQ(gbkToUtf16("\x80"), "\xAC\x20\0\0"s); }

TEST(Utf16ToGbk, Inverse) {
  EXPECT_EQ(utf16ToGbk("A\0\0\0"s), "A");
  EXPECT_EQ(utf16ToGbk("\x6B\x62\xCF\x63\0\0"s), "扫描");
  EXPECT_EQ(utf16ToGbk(""), "");
}

TEST(Utf16ToGbk, OddLastByteIsIgnored) { EXPECT_EQ(utf16ToGbk("A\0B"s), "A"); }

TEST(Utf16ToGbk, StopsAtTheFirstZeroCharacter) { EXPECT_EQ(utf16ToGbk("A\0\0\0B\0"s), "A"); }

TEST(Utf16ToGbk, CharactersGbkLacksBecomeQuestionMarks) {
  // U+00E9 is in GBK (A8 A6); U+0E01 (Thai) and the emoji U+1F600 are not.
  EXPECT_EQ(utf16ToGbk("\xE9\x00"s), "\xA8\xA6");
  EXPECT_EQ(utf16ToGbk("\x01\x0E" "A\0"s), "?A");
  // Each half of a surrogate pair counts as one character that GBK lacks.
  EXPECT_EQ(utf16ToGbk("\x3D\xD8\x00\xDE" "B\0"s), "??B");
}

TEST(Utf16, RoundTripsEveryTwoByteGbkCharacter) {
  // Lead bytes 81..FE with trail bytes 40..7E and 80..FE: every assigned character converts and back.
  int assigned = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string wide = toUtf16(gbk);
      if (wide[0] == u'?') continue;  // unassigned here (iconv lacks the user-defined areas)
      ASSERT_EQ(wide.size(), 1u);
      ++assigned;
      EXPECT_EQ(fromUtf16(wide), gbk) << std::hex << lead << " " << trail;
    }
  }
  EXPECT_GT(assigned, 21000);
}

TEST(Utf8, ConvertsThroughGbk) {
  EXPECT_EQ(utf8ToGbk("\xE6\x89\xAB\xE6\x8F\x8F"), "扫描");
  EXPECT_EQ(gbkToUtf8("扫描"), "\xE6\x89\xAB\xE6\x8F\x8F");
  EXPECT_EQ(gbkToUtf8("ab"), "ab");
}

}  // namespace

#ifdef _WIN32
TEST(ToWideInto, GivesWhatToWideGivesThroughOneBuffer) {
  // Long texts before short ones, so that the kept room is larger than the text; bytes that are no
  // GBK character, and a lead byte at the end.
  const std::string texts[] = {
      std::string(300, 'a') + "霜角獾", "霜角獾", "", "37.807976", "\x81", "\xFF\xFF", "\x81\x20x", "\x80",
      std::string(1000, '\xB0'),        "1"};
  std::wstring buffer;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts) {
      toWideInto(text, buffer);
      EXPECT_EQ(buffer, toWide(text)) << gbkToUtf8(text);
      EXPECT_EQ(buffer.c_str()[buffer.size()], L'\0');
    }
  }
}
#endif
