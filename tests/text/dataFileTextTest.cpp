// dataFileText: the program's data files as GBK text, from GBK, UTF-8 (with and without the mark) and
// UTF-16 with the mark; GBK text that happens to be well-formed UTF-8 is kept as it is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "text/codePage.h"
#include "text/dataFileText.h"

namespace {

using namespace std::string_literals;

// Literals in this file are compiled as GBK; these give the other encodings' bytes of the same text.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Gives the text as file bytes: the byte order mark, then each unit as two bytes. The braces build
// a string of exactly two chars, so a zero high byte stays in: "A" becomes 41 00 in little-endian
// order and 00 41 in big-endian.
std::string utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s;
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Binary mode keeps each CR LF pair as it stands in the file, which a byte-for-byte comparison
// needs. A file that cannot be opened is reported here and gives an empty string, so the caller
// still has to check for that.
std::string fileBytes(const char* name) {
  std::ifstream file(name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct DecodingCase {
  const char* what;
  std::string bytes;
  DataFileEncoding encoding;
  std::string text;  // GBK
};

TEST(DataFileText, ReadsEachEncodingAsGbk) {
  // A mark settles the encoding by itself and is not part of the resulting text: after EF BB BF
  // the malformed FF becomes "?" and does not turn the text back into GBK. Plain ASCII has the
  // same bytes in GBK and UTF-8 and counts as Gbk. In the odd-length case, 41 00 42 00 43 gives
  // "AB".
  const DecodingCase cases[] = {
      {"GBK names", "1----云纹貂\r\n16----霜角獾\r\n", DataFileEncoding::Gbk, "1----云纹貂\r\n16----霜角獾\r\n"},
      {"ASCII only", "1----Pika\r\n", DataFileEncoding::Gbk, "1----Pika\r\n"},
      {"empty", "", DataFileEncoding::Gbk, ""},
      {"UTF-8 with the mark", "\xEF\xBB\xBF" + utf8(u8"1----云纹貂\r\n16----霜角獾\r\n"),
       DataFileEncoding::Utf8WithMark, "1----云纹貂\r\n16----霜角獾\r\n"},
      {"UTF-8 without the mark", utf8(u8"1----云纹貂\r\n16----霜角獾\r\n"), DataFileEncoding::Utf8,
       "1----云纹貂\r\n16----霜角獾\r\n"},
      {"UTF-8 watch list with full-width punctuation", utf8(u8"霜角獾，云纹貂。"), DataFileEncoding::Utf8,
       "霜角獾，云纹貂。"},
      {"the mark alone", "\xEF\xBB\xBF", DataFileEncoding::Utf8WithMark, ""},
      {"UTF-8 mark, then a malformed byte",
       "\xEF\xBB\xBF"
       "a\xFF"
       "b",
       DataFileEncoding::Utf8WithMark, "a?b"},
      {"UTF-8 with a character GBK lacks", utf8(u8"墨羽\U0001F600"), DataFileEncoding::Utf8,
       "墨羽" + fromUtf16(u"\U0001F600")},
      {"UTF-16 LE with the mark", utf16(u"1----云纹貂\r\n16----霜角獾\r\n", false), DataFileEncoding::Utf16LittleEndian,
       "1----云纹貂\r\n16----霜角獾\r\n"},
      {"UTF-16 BE with the mark", utf16(u"霜角獾\r\n", true), DataFileEncoding::Utf16BigEndian, "霜角獾\r\n"},
      {"UTF-16 LE, an odd last byte dropped", utf16(u"AB", false) + "C", DataFileEncoding::Utf16LittleEndian, "AB"},
      {"UTF-16 LE mark alone", "\xFF\xFE", DataFileEncoding::Utf16LittleEndian, ""},
  };
  for (const DecodingCase& c : cases) {
    EXPECT_EQ(dataFileEncoding(c.bytes), c.encoding) << c.what;
    // Both sides go through gbkToUtf8, so a mismatch is printed as UTF-8 and not as raw GBK bytes.
    EXPECT_EQ(gbkToUtf8(dataFileText(c.bytes)), gbkToUtf8(c.text)) << c.what;
  }
}

TEST(DataFileText, KeepsGbkAndBrokenUtf8ByteForByte) {
  // Without a mark, one malformed sequence anywhere keeps the whole text as GBK, and so does
  // well-formed UTF-8 with nothing longer than two-byte characters. The cut case takes 8 of the 9
  // bytes of three three-byte characters. The s suffix on the last case keeps what follows the
  // zero byte.
  const std::pair<const char*, std::string> kept[] = {
      // Common GBK words whose bytes are also well-formed UTF-8 of two-byte characters only.
      {"谢谢 (D0 BB D0 BB, Cyrillic as UTF-8)", "谢谢"},
      {"学习 (D1 A7 CF B0)", "学习"},
      {"陆路 as a watch list", "陆路\r\n"},
      {"墨 alone (C4 AB)", "墨"},
      {"联通 (C1 AA CD A8, not UTF-8 at all)", "联通"},
      {"GBK words of every kind", "精灵数据 特别关注 中国 北京 上海 你好"},
      {"UTF-8 cut in the middle of a character", utf8(u8"云纹貂").substr(0, 8)},
      {"UTF-8 with a stray continuation byte", utf8(u8"云纹") + "\x80" + utf8(u8"貂")},
      {"UTF-8 with an overlong form", utf8(u8"云纹") + "\xC0\xAF"},
      {"UTF-8 encoding a surrogate", utf8(u8"云纹") + "\xED\xA0\x80"},
      {"UTF-8 beyond U+10FFFF", utf8(u8"云纹") + "\xF4\x90\x80\x80"},
      {"two-byte UTF-8 only (needs the mark)", utf8(u8"café")},
      {"a zero byte in GBK", "云纹貂\0霜角獾"s},
  };
  for (const auto& [what, bytes] : kept) {
    EXPECT_EQ(dataFileEncoding(bytes), DataFileEncoding::Gbk) << what;
    EXPECT_EQ(dataFileText(bytes), bytes) << what;
  }
}

TEST(DataFileText, TheBundledFilesAreGbkAndKept) {
  // Copies of the program's two data files, next to this test.
  for (const char* name : {"bundled-creatures.txt", "bundled-watch-list.txt"}) {
    const std::string bytes = fileBytes(name);
    // Empty bytes also count as Gbk and come back unchanged, so without this check the two
    // expectations below would hold for a file that was never read.
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(dataFileEncoding(bytes), DataFileEncoding::Gbk) << name;
    EXPECT_EQ(dataFileText(bytes), bytes) << name;
  }
}

}  // namespace
