// The charset step's parts that need no regular expression: the label table and the conversion of a
// whole body to GBK, on each build's own converter.
#include <gtest/gtest.h>

#include "net/charsetTable.h"
#include "net/responseDecoding.h"
#include "regex/RegexObject.h"

namespace {

TEST(CharsetCodePage, LabelsOfTheEncodingStandard) {
  const struct {
    const char* label;
    unsigned codePage;
  } cases[] = {
      {"utf-8", 65001},
      {"UTF-8", 65001},
      {"utf8", 65001},
      {" utf-8\t", 65001},
      {"unicode-1-1-utf-8", 65001},
      {"big5", 950},
      {"Big5-HKSCS", 950},
      {"shift_jis", 932},
      {"SJIS", 932},
      {"windows-31j", 932},
      {"euc-jp", 20932},
      {"iso-2022-jp", 50220},
      {"euc-kr", 949},
      {"ks_c_5601-1987", 949},
      {"gb18030", 54936},
      {"GBK", 936},
      {"gb2312", 936},
      {"x-gbk", 936},
      {"iso-8859-1", 1252},
      {"latin1", 1252},
      {"us-ascii", 1252},
      {"iso-8859-2", 28592},
      {"iso-8859-5", 28595},
      {"iso-8859-8-i", 38598},
      {"iso-8859-9", 1254},
      {"iso-8859-11", 874},
      {"iso-8859-13", 28603},
      {"iso-8859-15", 28605},
      {"windows-874", 874},
      {"windows-1250", 1250},
      {"windows-1251", 1251},
      {"x-cp1253", 1253},
      {"cp1256", 1256},
      {"windows-1258", 1258},
      {"koi8-r", 20866},
      {"koi8-u", 21866},
      {"macintosh", 10000},
      {"x-mac-cyrillic", 10007},
      {"ibm866", 866},
      {"utf-16", 1200},
      {"utf-16le", 1200},
      {"UTF-16BE", 1201},
      // No Windows code page, or no such label.
      {"iso-8859-10", 0},
      {"iso-8859-16", 0},
      {"replacement", 0},
      {"x-user-defined", 0},
      {"x-no-such-set", 0},
      {"utf-8x", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(charsetCodePage(c.label), c.codePage) << c.label;
}

TEST(ConvertToGbk, WholeBodiesInSeveralCharsets) {
  const struct {
    const char* name;
    std::string bytes;
    std::string gbk;
  } cases[] = {
      {"utf-8", reinterpret_cast<const char*>(u8"扫描开始，请耐心等待"), "扫描开始，请耐心等待"},
      {"UTF-8",
       "\xEF\xBB\xBF"
       "abc",
       "abc"},  // the byte-order mark is dropped
      {"big5", "\xA4\xA4\xA4\xE5\xC1\x63\xC5\xE9", "中文繁體"},
      {"shift_jis", "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC", "日本語の"},
      {"euc-kr", "\xC7\xD1 OK", "? OK"},  // Hangul has no GBK form
      {"euc-jp", "\xC6\xFC\xCB\xDC", "日本"},
      {"iso-8859-8-i", "\xF9\xEC\xE5\xED", "????"},  // Hebrew has no GBK form
      {"iso-8859-5", "\xBF\xE0\xD8", "При"},
      {"gb18030", "\xD6\xD0\x81\x30\x81\x30\xFF" "a", "中??a"},  // U+0080 (four bytes) has no GBK form
      {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
      {"windows-1251", "\xCF\xF0\xE8", "При"},
      {"utf-16le", std::string("\xFF\xFE\x2D\x4E\x87\x65", 6), "中文"},
      {"utf-16be", std::string("\x4E\x2D\x65\x87", 4), "中文"},
      {"utf-8", std::string("a\0b", 3), std::string("a\0b", 3)},  // the whole bytes, past a zero byte
      {"utf-8", "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> converted = convertToGbk(c.bytes, c.name);
    ASSERT_TRUE(converted.has_value()) << c.name;
    EXPECT_EQ(*converted, c.gbk) << c.name;
  }
}

TEST(ConvertToGbk, UnknownNamesGiveNothing) {
  EXPECT_FALSE(convertToGbk("abc", "x-no-such-set").has_value());
  EXPECT_FALSE(convertToGbk("abc", "").has_value());
}

}  // namespace

namespace {

// The body text as webRequest hands it over: the bytes before the first zero byte.
std::string decode(const std::string& bytes) {
  RegexObject charsetRegex;
  return decodeResponseText(bytes.substr(0, bytes.find('\0')), bytes, charsetRegex);
}

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(DecodeResponseText, DeclarationsInTheFirst1024Bytes) {
  const std::string padding(1100, 'x');
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      // No declaration: unchanged, whatever the bytes are.
      {"{\"pokemons\":[{\"id\":1}]}", "{\"pokemons\":[{\"id\":1}]}"},
      {utf8(u8"<p>中文</p>"), utf8(u8"<p>中文</p>")},
      // Declared UTF-8, in the forms the pattern accepts.
      {utf8(u8"<meta charset=utf-8><p>中文</p>"), "<meta charset=utf-8><p>中文</p>"},
      {utf8(u8"<meta charset=\"utf-8\"><p>精灵</p>"), "<meta charset=\"utf-8\"><p>精灵</p>"},
      {utf8(u8"<META HTTP-EQUIV=x CONTENT='text/html; CHARSET=UTF-8'>扫描"),
       "<META HTTP-EQUIV=x CONTENT='text/html; CHARSET=UTF-8'>扫描"},
      // The GBK names in exact case are left alone; GBK in capitals is converted, to the same text.
      {"<meta charset=gbk>中文", "<meta charset=gbk>中文"},
      {"<meta charset=gb2312>中文", "<meta charset=gb2312>中文"},
      {"<meta charset=GBK>中文", "<meta charset=GBK>中文"},
      // Not found: after byte 1024, across a line break, spaces around "=", an unknown name.
      {"<!--" + padding + utf8(u8"--><meta charset=utf-8>中文"),
       "<!--" + padding + utf8(u8"--><meta charset=utf-8>中文")},
      {utf8(u8"<meta\ncharset=utf-8>中文"), utf8(u8"<meta\ncharset=utf-8>中文")},
      {utf8(u8"<meta charset = utf-8>中文"), utf8(u8"<meta charset = utf-8>中文")},
      {utf8(u8"<meta charset=x-no-such-set>中文"), utf8(u8"<meta charset=x-no-such-set>中文")},
      // The whole body is converted, past a zero byte that ends the body text.
      {std::string("<meta charset=utf-8>a\0b", 23), std::string("<meta charset=utf-8>a\0b", 23)},
      {"<meta charset=big5>\xA4\xA4\xA4\xE5", "<meta charset=big5>中文"},
      {"<meta charset=\"shift_jis\">\x93\xFA\x96\x7B", "<meta charset=\"shift_jis\">日本"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.expected) << c.bytes;
}

int Pumped = 0;
void countPump() { ++Pumped; }

// Once when the charset step has run (with or without a declaration, converted or not), once more on
// the way out.
TEST(DecodeResponseText, PumpsAfterTheCharsetStepAndOnTheWayOut) {
  for (const std::string body : {"<p>no meta</p>", "<meta charset=utf-8>a", "<meta charset=gbk>a", ""}) {
    RegexObject charsetRegex;
    Pumped = 0;
    decodeResponseText(body, body, charsetRegex, countPump);
    EXPECT_EQ(Pumped, 2) << body;
  }
}

TEST(DeclaredCharset, NameAsWritten) {
  RegexObject charsetRegex;
  EXPECT_EQ(declaredCharset("<meta charset='Shift_JIS'>", charsetRegex), "Shift_JIS");
  EXPECT_EQ(declaredCharset("<meta content=\"text/html; charset=iso-8859-1\">", charsetRegex), "iso-8859-1");
  EXPECT_EQ(declaredCharset("<p>no meta</p>", charsetRegex), "");
}

}  // namespace
