// decodeResponseText: the last step of webRequest, which turns a body that declares its character set
// in an HTML meta tag into GBK text.
//
// The declaration is looked for in the first 1024 bytes of the body text with `charsetPattern`; a name
// other than "gbk" and "gb2312" (exact case) is looked up in the label table, and the whole body bytes
// are decoded with that character set and encoded to GBK ("?" for characters GBK lacks). A body without
// a declaration, with a GBK name, or with a name that no table entry knows comes back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/messagePump.h"

class RegexObject;

inline constexpr std::string_view charsetPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";

// The character-set name that the first 1024 bytes of `bodyText` declare, as written; empty when the
// pattern matched nothing, and nothing when the pattern could not run.
std::optional<std::string> declaredCharset(std::string_view bodyText, RegexObject& charsetRegex);

// `bodyBytes` decoded with the character set `name` and encoded to GBK; nothing when the name is
// unknown or the converter cannot decode that character set.
std::optional<std::string> convertToGbk(std::string_view bodyBytes, std::string_view name);

// The text webRequest returns for the body text (the bytes before the first zero byte) and the bytes.
// `pump` runs once after the charset step when the pattern could run, and once more on the way out.
std::string decodeResponseText(std::string_view bodyText, std::string_view bodyBytes, RegexObject& charsetRegex,
                               MessagePump pump = nullptr);
