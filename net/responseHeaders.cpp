// scanResponseHeaders, over the cookie text helpers.
#include "net/responseHeaders.h"

#include "net/cookieText.h"
#include "text/text.h"

namespace {

// Gives the cookie header one spelling across the whole block, then collects cookies and the
// redirect target in a single pass over its lines. The searches after that rewrite rely on the
// spelling and pass no ignore-case flag. The caller's cookies are merged last, once the joined
// list is complete.
constexpr std::string_view setCookie = "Set-Cookie";

// `text` with every occurrence of `sought` (letters in either case) replaced by `replacement`.
std::string replaceIgnoringCase(std::string_view text, std::string_view sought, std::string_view replacement) {
  std::string out;
  std::size_t from = 0;
  for (;;) {
    // findText counts positions from 1 while `from` counts from 0, hence +1 here and -1 below.
    const int found = findText(text, sought, static_cast<int>(from) + 1, true);
    if (found < 0) break;
    out.append(text.substr(from, static_cast<std::size_t>(found) - 1 - from));
    out.append(replacement);
    from = static_cast<std::size_t>(found) - 1 + sought.size();
  }
  if (from < text.size()) out.append(text.substr(from));
  return out;
}

std::string setCookieValue(const std::string& line) {
  // "Set-Cookie: a=1; Path=/" gives " a=1"; the caller trims the space.
  if (findText(line, ";") != -1) return textBetween(line, "Set-Cookie:", ";");
  return replaceIgnoringCase(line, "Set-Cookie:", "");
}

bool isLocationLine(std::string_view line) {
  return line.size() >= 10 && findText(line.substr(0, 10), "Location: ", 1, true) == 1;
}

}  // namespace

void scanResponseHeaders(std::string& responseHeaders, std::string& returnedCookies, std::string& redirectLocation,
                         std::string* cookies, MessagePump pump) {
  responseHeaders = replaceIgnoringCase(responseHeaders, setCookie, setCookie);
  returnedCookies.clear();
  for (const std::string& line : splitText(responseHeaders, "\r\n")) {
    if (findText(line, setCookie) != -1) {
      returnedCookies += trimSpaces(setCookieValue(line));
      returnedCookies += "; ";
    }
    // Not cleared beforehand: with no such line the old value stays, with several the last wins.
    if (isLocationLine(line)) redirectLocation = line.substr(10);
    runPump(pump);
  }
  // Drops the final separator: "a=1; b=2; " goes from 10 characters to 8.
  returnedCookies.resize(returnedCookies.size() > 2 ? returnedCookies.size() - 2 : 0);
  if (cookies) mergeCookies(*cookies, returnedCookies);
}
