// dataFileText: the encoding is told by the byte-order mark, else by a strict UTF-8 reading; the
// UTF-8 and UTF-16 readings go to UTF-16 here and through the one GBK converter (codePage.h).
#include "text/dataFileText.h"

#include "text/codePage.h"

namespace {

// Well-formed throughout, with at least one character of three or four bytes.
bool looksLikeUtf8(std::string_view bytes) {
  bool wide = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = utf8CharacterAt(bytes, at);
    if (character.length == 0) return false;
    wide = wide || character.length >= 3;
    at += character.length;
  }
  return wide;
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
      return utf8ToGbk(view.substr(3));
    case DataFileEncoding::Utf8:
      return utf8ToGbk(view);
    case DataFileEncoding::Utf16LittleEndian:
      return fromUtf16(utf16FromBytes(view.substr(2), false));
    case DataFileEncoding::Utf16BigEndian:
      return fromUtf16(utf16FromBytes(view.substr(2), true));
    case DataFileEncoding::Gbk:
      break;
  }
  return bytes;
}
