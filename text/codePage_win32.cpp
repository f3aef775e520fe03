// Code page 936 conversion through the Windows API.
#include <windows.h>

#include "text/codePage.h"

namespace {
// Converts between GBK and UTF-16 through the Windows converter, normally with one call to measure
// and a second to fill. toUtf16 and fromUtf16 are thin layers over toWide and fromWide, which
// works because wchar_t is 16 bits wide on Windows. toWideInto skips the measuring call and uses
// toWide only as its fallback.
constexpr UINT gbkCodePage = 936;
}

std::wstring toWide(std::string_view gbk) {
  if (gbk.empty()) return {};
  const int length = MultiByteToWideChar(gbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(gbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(), length);
  return wide;
}

void toWideInto(std::string_view gbk, std::wstring& wide) {
  // Every GBK byte gives at most one UTF-16 unit, so a buffer of the byte count always has room.
  wide.resize(gbk.size());
  // The resize has already emptied `wide`, and the converter reports a zero length as an error.
  if (gbk.empty()) return;
  const int length = MultiByteToWideChar(gbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(),
                                         static_cast<int>(wide.size()));
  if (length > 0) {
    // Cuts the buffer to the units written: four bytes holding two double-byte characters leave
    // two.
    wide.resize(static_cast<std::size_t>(length));
  } else {
    // If toWide cannot convert either, `wide` ends up empty rather than full of zero characters.
    wide = toWide(gbk);
  }
}

std::string fromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(gbkCodePage, WC_COMPOSITECHECK, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string gbk(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(gbkCodePage, WC_COMPOSITECHECK, wide.data(), static_cast<int>(wide.size()), gbk.data(), length,
                        nullptr, nullptr);
  }
  return gbk;
}

std::u16string toUtf16(std::string_view gbk) {
  // One pass of the converter into the result itself: every GBK byte gives at most one UTF-16 unit, so a
  // buffer of the byte count always has room.
  std::u16string units(gbk.size(), u'\0');
  if (gbk.empty()) return units;
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const int length = MultiByteToWideChar(gbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()),
                                         reinterpret_cast<wchar_t*>(units.data()), static_cast<int>(units.size()));
  if (length <= 0) {
    const std::wstring wide = toWide(gbk);
    return std::u16string(wide.begin(), wide.end());
  }
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string fromUtf16(std::u16string_view utf16) {
  // The view only reinterprets the caller's units, without copying them.
  return fromWide(std::wstring_view(reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size()));
}
