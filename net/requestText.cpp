// Request and response texts of webRequest.
#include "net/requestText.h"

#include <climits>

#include "text/text.h"

namespace {

constexpr int defaultTimeout = 30000;  // milliseconds

struct DefaultHeader {
  // Searched for anywhere in the block, not just at line starts. The colon keeps "Accept: " from
  // matching a caller's "Accept-Encoding: gbk".
  std::string_view probe;
  bool ignoreCase;
  std::string_view line;
};

// The default request headers in the order they are added. Content-Type is probed in exact case, so a
// caller's "content-type:" line does not stop the default one.
constexpr DefaultHeader defaultHeaders[] = {
    {"User-Agent: ", true, "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"},
    {"Accept: ", true, "Accept: text/html, application/xhtml+xml, */*"},
    {"Accept-Encoding: ", true, "Accept-Encoding: gbk, GB2312"},
    {"Accept-Language: ", true, "Accept-Language: zh-cn"},
    {"Content-Type:", false, "Content-Type: application/x-www-form-urlencoded"},
    {"Cache-Control: ", true, "Cache-Control: no-cache"},
};

}  // namespace

std::string_view requestVerb(int method) {
  switch (method) {
    case 1:
      return "POST";
    case 2:
      return "HEAD";
    case 3:
      return "PUT";
    default:
      return "GET";
  }
}

int timeoutMilliseconds(int timeoutSeconds) {
  if (timeoutSeconds <= 0) return defaultTimeout;
  // A number of seconds whose milliseconds do not fit the 32-bit time-out waits as long as one can.
  if (timeoutSeconds > INT_MAX / 1000) return INT_MAX;
  // At most 2147483 seconds get here, giving 2147483000, which still fits an int.
  return timeoutSeconds * 1000;
}

// WinHTTP reads "http=" as a scheme prefix in a proxy list, so the proxy then serves plain HTTP
// only.
std::string proxyName(std::string_view proxy, bool secure) {
  return secure ? std::string(proxy) : "http=" + std::string(proxy);
}

std::string requestHeaderBlock(std::string_view extraHeaders, const std::string* cookies) {
  std::string block(extraHeaders);
  // Ends the caller's last line so that the next header starts on its own; the caller's text is
  // expected without a final CR LF.
  if (!block.empty()) block += "\r\n";
  for (const DefaultHeader& header : defaultHeaders) {
    if (findText(block, header.probe, 1, header.ignoreCase) == -1) {
      block += header.line;
      block += "\r\n";
    }
  }
  if (cookies && !cookies->empty() && findText(block, "Cookie: ", 1, true) == -1) {
    block += "Cookie: " + *cookies + "\r\n";
  }
  return block;
}

std::string statusTextOf(std::string_view headerBlock) {
  // The first 9 characters are taken as the protocol part: in "HTTP/1.1 200 OK" followed by CR LF,
  // the text from index 9 to the break at 15 is "200 OK".
  if (headerBlock.size() < 10) return {};
  const std::size_t end = headerBlock.find("\r\n", 9);
  if (end == std::string_view::npos) return {};
  return std::string(headerBlock.substr(9, end - 9));
}

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  // Equal sizes also keep the index into `b` within range below.
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The decimal number `digits` spells, saturated at the largest value; nothing when it is not one.
std::optional<std::uint64_t> decimalNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The test comes before the multiplication, so nothing wraps. Once saturated the value stays
    // there, yet the loop goes on, so a later non-digit still gives nothing.
    value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
  }
  return value;
}

// Calls `visit(name, value)` for each "name: value" line after the status line, blanks dropped around
// both, until it returns false.
template <typename Visit>
void forEachHeaderField(std::string_view headerBlock, Visit visit) {
  // Starting at the first CR LF skips the status line; a block without one gets no visits.
  std::size_t lineStart = headerBlock.find("\r\n");
  while (lineStart != std::string_view::npos) {
    lineStart += 2;
    const std::size_t lineEnd = headerBlock.find("\r\n", lineStart);
    const std::string_view line =
        headerBlock.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
    const std::size_t colon = line.find(':');
    // Only the first colon splits, so a value may hold colons itself. Lines without one, such as
    // the empty line that ends the headers, are passed over.
    if (colon != std::string_view::npos &&
        !visit(withoutBlanks(line.substr(0, colon)), withoutBlanks(line.substr(colon + 1)))) {
      return;
    }
    // After the last line this is npos, which ends the loop.
    lineStart = lineEnd;
  }
}

// False for the answer to a HEAD request (`method` 2) and for the statuses that never carry a body.
bool carriesBody(std::string_view headerBlock, int method) {
  if (method == 2) return false;
  const std::string_view status = headerBlock.size() >= 12 ? headerBlock.substr(9, 3) : std::string_view();
  return !status.empty() && status[0] != '1' && status != "204" && status != "304";
}

}  // namespace

std::string headerFieldValue(std::string_view headerBlock, std::string_view name) {
  std::string value;
  forEachHeaderField(headerBlock, [&](std::string_view fieldName, std::string_view fieldValue) {
    if (!sameLetters(fieldName, name)) return true;
    value = fieldValue;
    return false;
  });
  return value;
}

std::optional<std::uint64_t> promisedBodyLength(std::string_view headerBlock, int method) {
  if (!carriesBody(headerBlock, method)) return std::nullopt;
  std::optional<std::uint64_t> length;
  bool lengthSeen = false;
  bool chunked = false;
  forEachHeaderField(headerBlock, [&](std::string_view name, std::string_view value) {
    if (sameLetters(name, "Transfer-Encoding")) {
      chunked = true;
      return false;
    }
    if (!lengthSeen && sameLetters(name, "Content-Length")) {
      lengthSeen = true;
      length = decimalNumber(value);
    }
    return true;
  });
  if (chunked) return std::nullopt;
  return length;
}

bool chunkedBody(std::string_view headerBlock, int method) {
  if (!carriesBody(headerBlock, method)) return false;
  bool chunked = false;
  forEachHeaderField(headerBlock, [&](std::string_view name, std::string_view value) {
    if (!sameLetters(name, "Transfer-Encoding")) return true;
    const std::size_t comma = value.rfind(',');
    chunked = sameLetters(withoutBlanks(comma == std::string_view::npos ? value : value.substr(comma + 1)), "chunked");
    return false;
  });
  return chunked;
}

bool httpStatusLine(std::string_view headerBlock) {
  const auto digitsAt = [&](std::size_t& at) {
    const std::size_t start = at;
    while (at < headerBlock.size() && headerBlock[at] >= '0' && headerBlock[at] <= '9') ++at;
    return at > start;
  };
  if (!headerBlock.starts_with("HTTP/")) return false;
  std::size_t at = 5;
  if (!digitsAt(at) || at >= headerBlock.size() || headerBlock[at] != '.') return false;
  ++at;
  if (!digitsAt(at) || at >= headerBlock.size() || headerBlock[at] != ' ') return false;
  const std::size_t code = ++at;
  if (!digitsAt(at) || at - code != 3) return false;
  return at == headerBlock.size() || headerBlock[at] == ' ' || headerBlock[at] == '\r';
}

// Without a zero byte, find gives npos and the view covers the whole body. It is valid only as
// long as the bytes behind `bodyBytes`.
std::string_view bodyTextOf(std::string_view bodyBytes) { return bodyBytes.substr(0, bodyBytes.find('\0')); }
