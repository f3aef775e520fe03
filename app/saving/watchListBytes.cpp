// The watch-list file's bytes in each of its forms.
#include "app/saving/watchListBytes.h"

#include <algorithm>

#include "text/codePage.h"

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// `text` with every surrogate that lacks its partner replaced by U+FFFD, so that every UTF form is
// well-formed.
std::u16string wellFormed(std::u16string_view text) {
  std::u16string out(text);
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (isHighSurrogate(out[k]) && k + 1 < out.size() && isLowSurrogate(out[k + 1])) {
      ++k;
    } else if (isHighSurrogate(out[k]) || isLowSurrogate(out[k])) {
      out[k] = u'\xFFFD';
    }
  }
  return out;
}

void appendUtf16(std::string& bytes, std::u16string_view text, bool bigEndian) {
  for (const char16_t c : text) {
    const auto high = static_cast<char>(c >> 8);
    const auto low = static_cast<char>(c & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
}

}  // namespace

std::u16string withWindowsLineBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') ++k;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool gbkHolds(std::u16string_view text) { return toUtf16(fromUtf16(text)) == text; }

std::string watchListBytes(std::u16string_view text, DataFileEncoding encoding) {
  const std::u16string lines = withWindowsLineBreaks(text);
  std::string bytes;
  switch (encoding) {
    case DataFileEncoding::Gbk:
      return fromUtf16(lines);
    case DataFileEncoding::Utf8WithMark:
      bytes = "\xEF\xBB\xBF";
      [[fallthrough]];
    case DataFileEncoding::Utf8: {
      bytes += utf16ToUtf8(wellFormed(lines));
      // Without its mark a UTF-8 file is read as UTF-8 only when it holds a character of three or four
      // bytes; a text that lost them all but kept others (an accented letter) gets the mark.
      const bool plainAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
      if (!plainAscii && dataFileEncoding(bytes) == DataFileEncoding::Gbk) bytes.insert(0, "\xEF\xBB\xBF");
      return bytes;
    }
    case DataFileEncoding::Utf16LittleEndian:
      bytes = "\xFF\xFE";
      appendUtf16(bytes, wellFormed(lines), false);
      return bytes;
    case DataFileEncoding::Utf16BigEndian:
      bytes = "\xFE\xFF";
      appendUtf16(bytes, wellFormed(lines), true);
      return bytes;
  }
  return fromUtf16(lines);
}
