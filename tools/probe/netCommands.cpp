// probe commands for the web request client: the cookie and header text helpers on both builds, and
// `fetch`, one webRequest call, on Windows. Passwords given to fetch are never printed.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "net/cookieText.h"
#include "tools/probe/probe.h"

#ifdef _WIN32
#include "net/webRequest.h"
#endif

namespace {

// Writes a line that is already UTF-8 (jsonString converts), unlike print, which converts GBK.
void printJson(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
}

int betweenCommand(const std::vector<std::string>& args) {
  if (args.size() != 3) return usageError("between TEXT LEFT RIGHT");
  printJson(jsonString(textBetween(args[0], args[1], args[2])));
  return 0;
}

int cookiesCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) return usageError("cookies C N");
  // Local copies are passed to mergeCookies and printed after it returns, so the output shows what
  // both hold by then beside the result.
  std::string cookies = args[0];
  std::string newCookies = args[1];
  const std::string result = mergeCookies(cookies, newCookies);
  printJson("{\"result\": " + jsonString(result) + ", \"cookies\": " + jsonString(cookies) +
            ", \"newCookies\": " + jsonString(newCookies) + "}");
  return 0;
}

#ifdef _WIN32

// Each group of three bytes becomes a 24-bit number, cut into four 6-bit digits from the top. A
// last group of n bytes is filled up with zero bits and gives n + 1 digits, then '=' up to four:
// "M" is 0x4D0000, whose first digits are 19 and 16, so the text is "TQ==".
std::string base64(std::string_view bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
    unsigned value = 0;
    for (std::size_t k = 0; k < 3; ++k) value = (value << 8) | (k < n ? static_cast<unsigned char>(bytes[at + k]) : 0);
    for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? digits[(value >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

// The two characters \r\n stand for CR LF.
std::string withLineBreaks(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Near the end substr returns fewer than four characters, which cannot match, so no length
    // check is needed. After a match, 3 here and the loop's own step pass over all four
    // characters.
    if (text.substr(at, 4) == "\\r\\n") {
      out += "\r\n";
      at += 3;
    } else {
      out.push_back(text[at]);
    }
  }
  return out;
}

// The whole string must be a decimal integer that fits an int: "-5" passes, while "", "+5", " 5",
// "5s" and an overflowing number are refused. The end pointer test is what catches "5s", where
// from_chars itself succeeds after the 5.
bool readNumber(const std::string& s, int& value) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// args[0] is the URL and the rest are options, read left to right; when one is repeated, the later
// value replaces the earlier. Nothing is requested until every option has been accepted, so a
// usage error leaves the network untouched.
int fetchCommand(const std::vector<std::string>& args) {
  if (args.empty()) return usageError("fetch URL [options]");
  WebRequestOptions options;
  std::string cookies;
  bool cookiesGiven = false;
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& option = args[k];
    // The one option without a value, so it is handled before the code below takes the next
    // argument as its value.
    if (option == "--disable-redirects") {
      options.disableRedirects = true;
      continue;
    }
    if (k + 1 >= args.size()) return usageError("fetch: " + option + " needs a value");
    // Moving k here consumes the value, whatever it looks like: a post text that begins with "--"
    // is not mistaken for an option.
    const std::string& value = args[++k];
    if (option == "--method") {
      if (!readNumber(value, options.method)) return usageError("fetch: --method takes an integer");
    } else if (option == "--timeout") {
      if (!readNumber(value, options.timeoutSeconds)) return usageError("fetch: --timeout takes an integer");
    } else if (option == "--post") {
      options.postData = value;
    } else if (option == "--cookies") {
      cookies = value;
      cookiesGiven = true;
    } else if (option == "--extra-headers") {
      // A shell argument can hardly hold real line breaks, so several headers are typed as one
      // text with \r\n between them.
      options.extraHeaders = withLineBreaks(value);
    } else if (option == "--server-user") {
      options.serverUser = value;
    } else if (option == "--server-password") {
      options.serverPassword = value;
    } else if (option == "--proxy") {
      options.proxy = value;
    } else if (option == "--proxy-user") {
      options.proxyUser = value;
    } else if (option == "--proxy-password") {
      options.proxyPassword = value;
    } else {
      // The option's name only: the value that follows may be a password.
      return usageError("fetch: unknown option " + option);
    }
  }
  std::string returnedCookies, responseHeaders, redirectLocation, statusText, responseBytes;
  // A null pointer means that no cookies were given, which differs from an empty text given with
  // --cookies. The output keeps the distinction by printing null or a string.
  options.cookies = cookiesGiven ? &cookies : nullptr;
  // The options hold only addresses of these local strings, so the strings must outlive the
  // webRequest call, and they are read only after it returns.
  options.returnedCookies = &returnedCookies;
  options.responseHeaders = &responseHeaders;
  options.redirectLocation = &redirectLocation;
  options.statusText = &statusText;
  options.responseBytes = &responseBytes;
  const std::string result = webRequest(args[0], options);

  // The response bytes are written as base64 because jsonString would treat them as GBK text and
  // convert them; the other fields are text and go through it.
  printJson("{\"result\": " + jsonString(result) + ", \"statusText\": " + jsonString(statusText) +
            ", \"responseHeaders\": " + jsonString(responseHeaders) + ", \"returnedCookies\": " +
            jsonString(returnedCookies) + ", \"cookies\": " + (cookiesGiven ? jsonString(cookies) : "null") +
            ", \"redirectLocation\": " + jsonString(redirectLocation) + ", \"responseBytes\": \"" +
            base64(responseBytes) + "\"}");
  // The numbered failure texts all start with 7; no HTTP status does.
  return !statusText.empty() && statusText[0] == '7' ? 1 : 0;
}

#endif

}  // namespace

void addNetCommands(std::vector<ProbeCommand>& commands) {
  commands.push_back({"between", "TEXT LEFT RIGHT", betweenCommand});
  commands.push_back({"cookies", "C N", cookiesCommand});
#ifdef _WIN32
  // Registered under the same condition that compiles fetchCommand; in other builds main finds no
  // such name and prints the usage text.
  commands.push_back({"fetch",
                      "URL [--method N] [--post TEXT] [--cookies TEXT] [--extra-headers TEXT] [--disable-redirects] "
                      "[--server-user U] [--server-password P] [--proxy HOST:PORT] [--proxy-user U] "
                      "[--proxy-password P] [--timeout SECONDS]",
                      fetchCommand});
#endif
}
