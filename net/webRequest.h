// webRequest: one HTTP or HTTPS request through WinHTTP; the response body comes back as GBK text.
//
// The URL is the one required parameter. The sixteen optional ones sit in WebRequestOptions, in their
// order, so that a caller names only what it gives:
//
//     std::string status;
//     std::string body = webRequest(url, {.method = 1, .postData = form, .statusText = &status});
//
// An output that is not given (a null pointer) goes to a scratch value. `cookies` not given (null) is
// told apart from cookies given as empty text. Failures are reported only as the numbered texts
// "700 ..." to "713 ..." in `statusText`, with empty text returned.
#pragma once

#include <string>
#include <string_view>

struct WebRequestOptions {
  int method = 0;                          // 0 GET, 1 POST, 2 HEAD, 3 PUT; anything else GET
  std::string postData{};                  // request body, sent as its GBK bytes
  std::string* cookies = nullptr;          // in and out: sent, then updated from the response
  std::string* returnedCookies = nullptr;  // out: the cookies the response sets
  std::string extraHeaders{};              // header lines separated by CR LF, before the default lines
  std::string* responseHeaders = nullptr;  // out: the response header block
  bool disableRedirects = false;
  std::string serverUser{};
  std::string serverPassword{};
  std::string proxy{};  // host:port
  std::string proxyUser{};
  std::string proxyPassword{};
  int timeoutSeconds = 0;                   // each network phase; 0 or less means 30 seconds
  std::string* redirectLocation = nullptr;  // out: the Location header line's value
  std::string* statusText = nullptr;        // out: "200 OK", or the numbered failure text
  std::string* responseBytes = nullptr;     // out: the body exactly as received
};

std::string webRequest(std::string_view url, const WebRequestOptions& options = {});
