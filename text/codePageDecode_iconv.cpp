// decodeCodePage through iconv, for the portable build and its tests. Code pages are named as glibc
// knows them; undecodable bytes become U+FFFD, as MultiByteToWideChar does.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "text/codePage.h"

namespace {

std::string iconvName(unsigned codePage) {
  switch (codePage) {
    case 65001:
      return "UTF-8";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 10000:
      return "MACINTOSH";
    case 10007:
      return "MAC-CYRILLIC";
    case 20932:
      return "EUC-JP";
    case 50220:
      return "ISO-2022-JP";
    case 54936:
      return "GB18030";
    case 950:
      return "BIG5";
    case 38598:
      return "ISO-8859-8";
    case 28603:
      return "ISO-8859-13";
    case 28605:
      return "ISO-8859-15";
    default:
      if (codePage >= 28592 && codePage <= 28599) return "ISO-8859-" + std::to_string(codePage - 28590);
      return "CP" + std::to_string(codePage);
  }
}

}  // namespace

std::optional<std::u16string> decodeCodePage(std::string_view bytes, unsigned codePage) {
  iconv_t converter = iconv_open("UTF-16LE", iconvName(codePage).c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::u16string out;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char16_t buffer[512];
  while (inLeft > 0) {
    char* outAt = reinterpret_cast<char*>(buffer);
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    out.append(buffer, (sizeof buffer - outLeft) / 2);
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.push_back(u'\uFFFD');  // an invalid or incomplete sequence: skip one byte
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return out;
}
