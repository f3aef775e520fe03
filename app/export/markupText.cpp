// Escaping for the markup writers, and decimal numbers without exponents.
#include "app/export/markupText.h"

#include <charconv>

// Makes text and numbers fit for markup, working byte by byte: a GBK trail byte is 0x40 or above,
// so it never matches an escaped character.
void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&#39;");
        break;
      default:
        // Without the cast, GBK bytes from 0x80 up would be negative where char is signed, and
        // dropped.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
        out.push_back(c);
    }
  }
}

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

std::string decimalText(double value) {
  // Fixed notation of the largest double takes 309 digits.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(text, result.ptr);
}
