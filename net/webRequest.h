// webRequest: one HTTP or HTTPS request through WinHTTP; the response body comes back as GBK text.
//
// The URL is the one required parameter. The sixteen optional ones sit in WebRequestOptions, in their
// order, so that a caller names only what it gives:
//
//     std::string status;
//     std::string body = webRequest(url, {.method = 1, .postData = form, .statusText = &status});
//
// An output that is not given (a null pointer) goes to a scratch value. `cookies` not given (null) is
// told apart from cookies given as empty text. Failures are reported as the numbered texts
// "700 ..." to "714 ..." in `statusText`, with empty text returned; the routine never throws. The
// reason WinHTTP gave for a failure goes to `failureReason` (net/requestFailureReason.h).
//
// A reply is trusted with no more than it needs: a body larger than `maximumBodyBytes`, or one that the
// memory cannot hold, fails with "714 响应数据过大!"; a body that stops before its end (a failed read, fewer
// bytes than the declared length, a body in chunks whose connection ends before its last chunk) fails with
// "713 读取数据失败!"; a reply that is not HTTP, or a secure handshake the server leaves unfinished, fails with
// "712 服务器未响应!"; and a request may be given a bound for its whole duration (`totalTimeoutSeconds`),
// past which it fails with "712 服务器未响应!".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The largest response body a request takes in: far more than any page or map-data reply, and little
// enough that the body and its decoded text fit a 32-bit process many times over.
inline constexpr std::size_t maximumBodyBytes = std::size_t{64} << 20;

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
  // The whole request, from its start to the end of the body, in seconds; 0 or less sets no bound
  // beyond the time-out of each phase. The bound holds whatever the server does (header lines that
  // come one byte at a time, or without end): the request stops waiting when it passes.
  int totalTimeoutSeconds = 0;
  // out: why the request failed, in a few words from the error WinHTTP gave ("无法解析服务器名称",
  // "证书不受信任", ...); written with every numbered failure, empty when there was nothing more to say.
  std::string* failureReason = nullptr;
};

std::string webRequest(std::string_view url, const WebRequestOptions& options = {});
