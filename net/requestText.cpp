// Request and response texts of webRequest.
#include "net/requestText.h"

#include <climits>

#include "text/text.h"

namespace {

constexpr int defaultTimeout = 30000;  // milliseconds

struct DefaultHeader {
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
  return timeoutSeconds * 1000;
}

std::string proxyName(std::string_view proxy, bool secure) {
  return secure ? std::string(proxy) : "http=" + std::string(proxy);
}

std::string requestHeaderBlock(std::string_view extraHeaders, const std::string* cookies) {
  std::string block(extraHeaders);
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
  if (headerBlock.size() < 10) return {};
  const std::size_t end = headerBlock.find("\r\n", 9);
  if (end == std::string_view::npos) return {};
  return std::string(headerBlock.substr(9, end - 9));
}

std::string bodyTextOf(std::string_view bodyBytes) { return std::string(bodyBytes.substr(0, bodyBytes.find('\0'))); }
