// narrowFullWidth: GBK full-width forms of printable ASCII to their narrow characters.
//
// In GBK the full-width forms of "!" to "~" are the double-byte characters A3 A1 to A3 FE, in ASCII
// order, and the ideographic space is A1 A1.
#include "text/gbk.h"
#include "text/text.h"

std::string narrowFullWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (gbkCharacterLength(text, at) == 1) {
      out.push_back(text[at]);
      at += 1;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      out.push_back(static_cast<char>(trail - 0x80));
    } else if (lead == 0xA1 && trail == 0xA1) {
      out.push_back(' ');
    } else {
      out.append(text.substr(at, 2));
    }
    at += 2;
  }
  return out;
}

bool hasDoubleByteCharacters(std::string_view text) {
  for (const char c : text) {
    if (isGbkLeadByte(c)) return true;
  }
  return false;
}
