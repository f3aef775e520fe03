// findText: the character-wise byte search every other text routine builds on.
#include "text/gbk.h"
#include "text/text.h"

namespace {

unsigned char foldAscii(unsigned char byte) { return (byte >= 'a' && byte <= 'z') ? byte - 32 : byte; }

// Compares `sought` with the text at `at`. Case is ignored only for bytes that stand as single-byte
// characters in the text, never for the second byte of a double-byte character.
bool matchesAt(std::string_view text, std::size_t at, std::string_view sought, bool ignoreCase) {
  if (text.size() - at < sought.size()) return false;
  bool trailByte = false;
  for (std::size_t k = 0; k < sought.size(); ++k) {
    const auto t = static_cast<unsigned char>(text[at + k]);
    const auto s = static_cast<unsigned char>(sought[k]);
    if (ignoreCase && !trailByte && !isGbkLeadByte(t)) {
      if (foldAscii(t) != foldAscii(s)) return false;
    } else if (t != s) {
      return false;
    }
    trailByte = !trailByte && isGbkLeadByte(t);
  }
  return true;
}

}  // namespace

int findText(std::string_view text, std::string_view sought, int start, bool ignoreCase) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > text.size()) return -1;
  if (sought.empty()) return 1;
  std::size_t at = static_cast<std::size_t>(start) - 1;
  while (at < text.size()) {
    if (matchesAt(text, at, sought, ignoreCase)) return static_cast<int>(at) + 1;
    if (isGbkLeadByte(text[at])) {
      if (at + 1 >= text.size()) return -1;
      at += 2;
    } else {
      at += 1;
    }
  }
  return -1;
}
