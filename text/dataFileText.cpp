// dataFileText: the encoding is told by the byte-order mark, else by a strict UTF-8 reading; the
// UTF-8 and UTF-16 readings go to UTF-16 here and through the one GBK converter (codePage.h).
#include "text/dataFileText.h"

#include "text/codePage.h"

namespace {

constexpr char32_t Replacement = U'\uFFFD';  // becomes "?" in GBK

// One UTF-8 character at `at`: its code point and length, or length 0 when the bytes there are not a
// well-formed sequence (overlong forms, surrogates and values above U+10FFFF are not).
struct Utf8Character {
  char32_t value = 0;
  std::size_t length = 0;
};

Utf8Character readUtf8(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0, lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return {};
  }
  if (bytes.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte(k) & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

void appendUtf16(std::u16string& text, char32_t value) {
  if (value >= 0x10000) {
    value -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
  } else {
    text.push_back(static_cast<char16_t>(value));
  }
}

// Well-formed throughout, with at least one character of three or four bytes.
bool looksLikeUtf8(std::string_view bytes) {
  bool wide = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = readUtf8(bytes, at);
    if (character.length == 0) return false;
    wide = wide || character.length >= 3;
    at += character.length;
  }
  return wide;
}

std::string fromUtf8(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = readUtf8(bytes, at);
    appendUtf16(text, character.length ? character.value : Replacement);
    at += character.length ? character.length : 1;
  }
  return fromUtf16(text);
}

std::string fromUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto first = static_cast<unsigned char>(bytes[2 * k]);
    const auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
    text[k] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return fromUtf16(text);
}

bool startsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

DataFileEncoding dataFileEncoding(std::string_view bytes) {
  if (startsWith(bytes, "\xEF\xBB\xBF")) return DataFileEncoding::Utf8WithMark;
  if (startsWith(bytes, "\xFF\xFE")) return DataFileEncoding::Utf16LittleEndian;
  if (startsWith(bytes, "\xFE\xFF")) return DataFileEncoding::Utf16BigEndian;
  if (looksLikeUtf8(bytes)) return DataFileEncoding::Utf8;
  return DataFileEncoding::Gbk;
}

std::string dataFileText(std::string bytes) {
  const std::string_view view(bytes);
  switch (dataFileEncoding(bytes)) {
    case DataFileEncoding::Utf8WithMark:
      return fromUtf8(view.substr(3));
    case DataFileEncoding::Utf8:
      return fromUtf8(view);
    case DataFileEncoding::Utf16LittleEndian:
      return fromUtf16Bytes(view.substr(2), false);
    case DataFileEncoding::Utf16BigEndian:
      return fromUtf16Bytes(view.substr(2), true);
    case DataFileEncoding::Gbk:
      break;
  }
  return bytes;
}
