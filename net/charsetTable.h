// The character-set labels a page may declare, mapped to Windows code page numbers.
//
// The labels are those of the WHATWG Encoding Standard, compared without ASCII letter case; each
// encoding that Windows can decode maps to its code page (1200 and 1201 for UTF-16 LE and BE, which are
// read directly rather than through the code-page converter, as is 54936, GB18030).
#pragma once

#include <string_view>

inline constexpr unsigned utf16LeCodePage = 1200;
inline constexpr unsigned utf16BeCodePage = 1201;
inline constexpr unsigned utf8CodePage = 65001;
inline constexpr unsigned gb18030CodePage = 54936;

// The code page of `label`, or 0 when no entry knows it. Leading and trailing ASCII white space is
// ignored, as the standard's label lookup does.
unsigned charsetCodePage(std::string_view label);
