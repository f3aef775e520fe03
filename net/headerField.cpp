// One header field by name, over the lines of the block.
#include "net/headerField.h"

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (asciiLower(a[k]) != asciiLower(b[k])) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// The first matching line wins; later lines of the same name are not looked at.
std::string headerFieldValue(std::string_view headerBlock, std::string_view name) {
  std::size_t from = 0;
  while (from < headerBlock.size()) {
    std::size_t end = headerBlock.find("\r\n", from);
    // The last line may lack its CR LF.
    if (end == std::string_view::npos) end = headerBlock.size();
    const std::string_view line = headerBlock.substr(from, end - from);
    // Only the first colon divides, so a value such as "12:30:00" stays whole. Lines without one
    // are passed over.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && sameName(line.substr(0, colon), name)) {
      return std::string(trimmed(line.substr(colon + 1)));
    }
    // After an unterminated last line this lies past the end, which the loop condition catches
    // before substr is called.
    from = end + 2;
  }
  return {};
}
