// The byte-array forms of the code-page conversion and the UTF-8 forms, over toUtf16/fromUtf16.
#include "text/codePage.h"

std::string gbkToUtf16(std::string_view text) {
  // Without this return, empty text would still get the two terminator bytes added below.
  if (text.empty()) return {};
  const std::u16string wide = toUtf16(text);
  std::string bytes;
  bytes.reserve(wide.size() * 2 + 2);
  for (char16_t c : wide) {
    // Low byte first: U+4E2D is stored as 2D 4E.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  bytes.append(2, '\0');
  return bytes;
}

std::u16string utf16FromBytes(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < units.size(); ++k) {
    // Read as unsigned, since a signed char of 80 or above would fill the unit's high bits with
    // ones in the OR.
    const auto first = static_cast<unsigned char>(bytes[2 * k]);
    const auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
    units[k] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

std::string utf16ToGbk(std::string_view bytes) {
  std::string text = fromUtf16(utf16FromBytes(bytes, false));
  // This also removes the terminator that gbkToUtf16 appends, so a round trip gives the text back
  // without it.
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

// The caller must pass `at` below bytes.size(): the lead byte is read before any length check.
Utf8Character utf8CharacterAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0, lowest = 0;
  // C0 and C1 could only start overlong forms and F5 upwards only values above U+10FFFF, so they
  // fall through to the refusal, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text is refused here, before the loop reads past it.
  if (bytes.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte(k) & 0x3F);
  }
  // The lead byte alone does not rule out these cases: E0 80 80 decodes to 0, below its lowest
  // value 0x800, and ED A0 80 to the surrogate D800.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

std::u16string utf16FromUtf8(std::string_view utf8) {
  std::u16string wide;
  // Enough for any input, as no sequence gives more units than it has bytes (four bytes give two
  // units).
  wide.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Character character = utf8CharacterAt(utf8, at);
    if (character.length == 0) {
      wide.push_back(u'?');
      // Length is 0 here, so the step must be made by hand or the loop would never end.
      at += 1;
      continue;
    }
    char32_t value = character.value;
    if (value >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      value -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(value));
    }
    at += character.length;
  }
  return wide;
}

std::string utf8ToGbk(std::string_view utf8) { return fromUtf16(utf16FromUtf8(utf8)); }

std::string gbkToUtf8(std::string_view gbk) {
  std::string out;
  appendGbkAsUtf8(out, gbk);
  return out;
}

void appendGbkAsUtf8(std::string& out, std::string_view gbk) { appendUtf8(out, toUtf16(gbk)); }

std::string utf16ToUtf8(std::u16string_view wide) {
  std::string out;
  appendUtf8(out, wide);
  return out;
}

void appendUtf8(std::string& out, std::u16string_view wide) {
  // The room is counted first (one, two or three bytes a unit; a pair of units takes four, one unit too
  // many), then the text is written in place and cut to what was written: a large text is written
  // once, without a check of room for every byte.
  std::size_t room = 0;
  for (const char16_t unit : wide) room += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
  const std::size_t start = out.size();
  out.resize(start + room);
  // Taken only after the resize, which may move the buffer.
  char* to = out.data() + start;
  const auto put = [&to](char32_t byte) { *to++ = static_cast<char>(byte); };
  for (std::size_t k = 0; k < wide.size(); ++k) {
    char32_t c = wide[k];
    if (c < 0x80) {
      put(c);
      continue;
    }
    // A surrogate that fails this test stays as it is and takes the three-byte branch, for which
    // the count left room.
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < wide.size() && wide[k + 1] >= 0xDC00 && wide[k + 1] < 0xE000) {
      // The increment consumes the low surrogate, so the loop does not write it again.
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++k] - 0xDC00);
    }
    if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  // Each pair was counted as six bytes but wrote four, so the unused tail is cut off here.
  out.resize(static_cast<std::size_t>(to - out.data()));
}
