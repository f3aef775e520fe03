// splitText: pieces of a text between the occurrences of a separator.
#include "text/text.h"

// Walks the text with findText, converting between its 1-based positions and the 0-based offset
// `from`; adjacent separators give an empty piece.
std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t from = 0;
  while (from < text.size()) {
    const int found = findText(text, separator, static_cast<int>(from) + 1);
    if (found < 0) break;
    const std::size_t at = static_cast<std::size_t>(found) - 1;
    pieces.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  // "a,,b," split at "," ends with `from` at 5, the size, so no piece follows "b".
  if (from < text.size()) pieces.emplace_back(text.substr(from));
  return pieces;
}
