// The watch-list file's bytes for the box's text, in each form the file can have been read in.
#include "app/saving/watchListBytes.h"

#include <gtest/gtest.h>

#include <string>

#include "text/codePage.h"
#include "text/dataFileText.h"

namespace {

// The box's text for a file: its GBK text, as the box shows it.
std::u16string boxTextOf(const std::string& fileBytes) { return toUtf16(dataFileText(fileBytes)); }

std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

// A file read and written again without an edit gives its own bytes back, in every form.
TEST(WatchListBytes, EveryFormRoundTripsByteForByte) {
  const struct {
    const char* name;
    std::string bytes;
    DataFileEncoding encoding;
  } cases[] = {
      {"GBK", "霜角獾\r\n云纹貂 abc\r\n", DataFileEncoding::Gbk},
      {"GBK, empty", "", DataFileEncoding::Gbk},
      {"GBK, no last line break", "霜角獾\r\n云纹貂", DataFileEncoding::Gbk},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + gbkToUtf8("霜角獾\r\n云纹貂\r\n"), DataFileEncoding::Utf8WithMark},
      {"UTF-8 without mark", gbkToUtf8("霜角獾\r\n云纹貂\r\n"), DataFileEncoding::Utf8},
      {"UTF-8 with mark, only ASCII",
       "\xEF\xBB\xBF"
       "abc\r\n",
       DataFileEncoding::Utf8WithMark},
      {"UTF-16 LE", "\xFF\xFE" + gbkToUtf16("霜角獾\r\n云纹貂\r\n").substr(0, 2 * 10),
       DataFileEncoding::Utf16LittleEndian},
      {"UTF-16 BE", std::string("\xFE\xFF\x97\x1C\x89\xD2\x73\x7E\x00\x0D\x00\x0A", 12),
       DataFileEncoding::Utf16BigEndian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(dataFileEncoding(c.bytes), c.encoding);
    EXPECT_EQ(hex(watchListBytes(boxTextOf(c.bytes), c.encoding)), hex(c.bytes));
  }
}

// Lines end in CR LF in every form, whatever ended them in the box.
TEST(WatchListBytes, LineBreaksBecomeCrLf) {
  const struct {
    std::u16string box;
    std::u16string lines;
  } cases[] = {
      {u"a\nb", u"a\r\nb"},
      {u"a\rb", u"a\r\nb"},
      {u"a\r\nb", u"a\r\nb"},
      {u"a\n\n", u"a\r\n\r\n"},
      {u"a\r\r\n", u"a\r\n\r\n"},
      {u"\n\r", u"\r\n\r\n"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withWindowsLineBreaks(c.box), c.lines);
    EXPECT_EQ(watchListBytes(c.box, DataFileEncoding::Gbk), fromUtf16(c.lines));
  }
}

// Text GBK cannot hold: gbkHolds says so before anything is written, and the UTF forms keep it whole.
TEST(WatchListBytes, TextThatGbkCannotHold) {
  const struct {
    std::u16string text;
    bool inGbk;
  } cases[] = {
      {u"霜角獾\r\n", true}, {u"abc ?", true}, {u"", true}, {u"霜角獾 \U0001F41F\r\n", false},  // an emoji
      {u"\u0E01", false},                                                                       // Thai
      {u"caf\u00E9", true},                                                                     // é has a GBK form
      {u"\u20AC", true},  // the euro sign is 0x80 in code page 936
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(gbkToUtf8(fromUtf16(c.text)));
    EXPECT_EQ(gbkHolds(c.text), c.inGbk);
    // Whatever GBK holds or not, UTF-8 with its mark and both UTF-16 forms read back to the same text.
    const std::string utf8 = watchListBytes(c.text, DataFileEncoding::Utf8WithMark);
    ASSERT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(utf16FromUtf8(utf8.substr(3)), c.text);
    const std::string little = watchListBytes(c.text, DataFileEncoding::Utf16LittleEndian);
    EXPECT_EQ(utf16FromBytes(std::string_view(little).substr(2), false), c.text);
    const std::string big = watchListBytes(c.text, DataFileEncoding::Utf16BigEndian);
    EXPECT_EQ(utf16FromBytes(std::string_view(big).substr(2), true), c.text);
  }
}

// A UTF-8 file without its mark keeps that form while it has a character of three bytes; a text left
// with only two-byte characters gets the mark, so that the next start does not read it as GBK.
TEST(WatchListBytes, UnmarkedUtf8StaysReadableAsUtf8) {
  EXPECT_EQ(watchListBytes(u"霜角獾", DataFileEncoding::Utf8), gbkToUtf8("霜角獾"));
  EXPECT_EQ(watchListBytes(u"abc", DataFileEncoding::Utf8), "abc");
  const std::string accented = watchListBytes(u"caf\u00E9", DataFileEncoding::Utf8);
  EXPECT_EQ(accented,
            "\xEF\xBB\xBF"
            "caf\xC3\xA9");
  EXPECT_EQ(dataFileEncoding(accented), DataFileEncoding::Utf8WithMark);
  // A surrogate without its partner has no UTF form: U+FFFD takes its place.
  EXPECT_EQ(watchListBytes(std::u16string(1, u'\xD800'), DataFileEncoding::Utf8WithMark), "\xEF\xBB\xBF\xEF\xBF\xBD");
}

}  // namespace
