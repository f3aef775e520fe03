// decodeResponseText and the steps it is made of, except the platform's code-page converter.
#include "net/responseDecoding.h"

#include "net/charsetTable.h"
#include "regex/RegexObject.h"
#include "text/codePage.h"

namespace {

constexpr std::size_t searchWindow = 1024;

// A byte-order mark of the declared encoding is not part of the text.
std::string_view withoutByteOrderMark(std::string_view bytes, unsigned codePage) {
  const std::string_view mark = codePage == utf8CodePage      ? std::string_view("\xEF\xBB\xBF")
                                : codePage == utf16LeCodePage ? std::string_view("\xFF\xFE")
                                : codePage == utf16BeCodePage ? std::string_view("\xFE\xFF")
                                                              : std::string_view();
  if (!mark.empty() && bytes.substr(0, mark.size()) == mark) bytes.remove_prefix(mark.size());
  return bytes;
}

// GB18030 is GBK with four-byte sequences added for the characters GBK lacks, so its text becomes GBK
// byte for byte: ASCII and two-byte characters stay, and each four-byte character, having no GBK form,
// becomes "?". (Not every system's code-page converter knows GB18030.)
std::string gb18030ToGbk(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto in = [&bytes](std::size_t at, unsigned low, unsigned high) {
    return at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= low &&
           static_cast<unsigned char>(bytes[at]) <= high;
  };
  for (std::size_t at = 0; at < bytes.size();) {
    if (in(at, 0x00, 0x7F)) {
      out.push_back(bytes[at]);
      at += 1;
    } else if (in(at, 0x81, 0xFE) && (in(at + 1, 0x40, 0x7E) || in(at + 1, 0x80, 0xFE))) {
      out.append(bytes.substr(at, 2));
      at += 2;
    } else if (in(at, 0x81, 0xFE) && in(at + 1, 0x30, 0x39) && in(at + 2, 0x81, 0xFE) && in(at + 3, 0x30, 0x39)) {
      out.push_back('?');
      at += 4;
    } else {
      out.push_back('?');  // a byte that starts no character
      at += 1;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> declaredCharset(std::string_view bodyText, RegexObject& charsetRegex) {
  if (!charsetRegex.create(charsetPattern, bodyText.substr(0, searchWindow))) return std::nullopt;
  return charsetRegex.subMatchText(1, 1);
}

std::optional<std::string> convertToGbk(std::string_view bodyBytes, std::string_view name) {
  const unsigned codePage = charsetCodePage(name);
  if (codePage == 0) return std::nullopt;
  bodyBytes = withoutByteOrderMark(bodyBytes, codePage);
  if (codePage == gb18030CodePage) return gb18030ToGbk(bodyBytes);
  if (codePage == utf16LeCodePage || codePage == utf16BeCodePage) {
    return fromUtf16(utf16FromBytes(bodyBytes, codePage == utf16BeCodePage));
  }
  std::optional<std::u16string> wide = decodeCodePage(bodyBytes, codePage);
  // ISO-8859-8-I differs from ISO-8859-8 only in the text direction it implies, not in its bytes.
  if (!wide && codePage == 38598) wide = decodeCodePage(bodyBytes, 28598);
  if (!wide) return std::nullopt;
  return fromUtf16(*wide);
}

std::string decodeResponseText(std::string_view bodyText, std::string_view bodyBytes, RegexObject& charsetRegex,
                               MessagePump pump) {
  std::optional<std::string> converted;
  if (const std::optional<std::string> name = declaredCharset(bodyText, charsetRegex)) {
    if (!name->empty() && *name != "gbk" && *name != "gb2312") {
      // An unknown name keeps the text as received: decoding it with some other character set would
      // only turn the page into garbage.
      converted = convertToGbk(bodyBytes, *name);
    }
    runPump(pump);
  }
  // Two pumps, as the request has always done: one closes the charset step, which only runs when the
  // pattern could run; the other closes the decoding on every path (where the converter used to be
  // released), so a caller sees one pump or two depending on whether the pattern ran.
  runPump(pump);
  // The body text is copied only when it is the result, so that a converted page is never held twice.
  return converted ? std::move(*converted) : std::string(bodyText);
}
