// decodeCodePage through MultiByteToWideChar.
#include <windows.h>

#include "text/codePage.h"

// Decodes in two calls, the first measuring the UTF-16 length and the second filling a string of
// exactly that size.
std::optional<std::u16string> decodeCodePage(std::string_view bytes, unsigned codePage) {
  // MultiByteToWideChar fails on a zero length, so for empty input the code page is checked
  // separately.
  if (bytes.empty()) return IsValidCodePage(codePage) ? std::optional<std::u16string>(u"") : std::nullopt;
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  if (MultiByteToWideChar(codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length) != length) {
    return std::nullopt;
  }
  return wide;
}
