// webRequest under Wine against the local test servers: the request as the server receives it, the
// outputs, the options, the numbered failures, the charset step and handle hygiene.
#include "net/requestWarmUp.h"
#include "net/webRequest.h"

#include "defaultHeaderLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "net/winHttpLibrary.h"
#include "testServers.h"

namespace {

// Every output of one call, set beforehand to a marker so that a step that does not run shows.
struct Call {
  std::string returnedCookies = "untouched";
  std::string responseHeaders = "untouched";
  std::string redirectLocation = "untouched";
  std::string statusText = "untouched";
  std::string responseBytes = "untouched";
  std::string failureReason = "untouched";  // unless the call names its own
  std::string result;

  WebRequestOptions withOutputs(WebRequestOptions options) {
    if (!options.failureReason) options.failureReason = &failureReason;
    options.returnedCookies = &returnedCookies;
    options.responseHeaders = &responseHeaders;
    options.redirectLocation = &redirectLocation;
    options.statusText = &statusText;
    options.responseBytes = &responseBytes;
    return options;
  }
  Call& run(std::string_view url, WebRequestOptions options = {}) {
    result = webRequest(url, withOutputs(options));
    return *this;
  }
};

// The header lines of an echoed request (between the request line and the blank line), each with CR LF.
std::string headerLinesOf(const std::string& rawRequest) {
  const std::size_t first = rawRequest.find("\r\n");
  const std::size_t end = rawRequest.find("\r\n\r\n");
  if (first == std::string::npos || end == std::string::npos) return {};
  return rawRequest.substr(first + 2, end + 2 - (first + 2));
}

std::string requestLineOf(const std::string& rawRequest) { return rawRequest.substr(0, rawRequest.find("\r\n")); }

std::string bodyOf(const std::string& rawRequest) {
  const std::size_t end = rawRequest.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : rawRequest.substr(end + 4);
}

std::string lastProxyLogLine() {
  std::string log = webRequest(serverUrl("http", "/proxylog"));
  if (!log.empty() && log.back() == '\n') log.pop_back();
  return log.substr(log.rfind('\n') == std::string::npos ? 0 : log.rfind('\n') + 1);
}

bool runningUnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// A reason of the table: said, and not an unknown code's number.
bool namedReason(const std::string& reason) { return !reason.empty() && reason.find("未知错误") == std::string::npos; }

class WebRequest : public ::testing::Test {
 protected:
  void TearDown() override {
    const WinHttpHoldings held = winHttpHoldings();
    EXPECT_EQ(held.libraries, 0) << "a WinHTTP library stayed loaded";
    EXPECT_EQ(held.handles, 0) << "a WinHTTP handle stayed open";
  }
};

TEST_F(WebRequest, ScanRequestWithTheUrlAloneSendsExactlyTheDefaultHeaderBlock) {
  for (const char* server : {"http", "https"}) {
    SCOPED_TRACE(server);
    std::string status;
    const std::string raw = webRequest(serverUrl(server, "/echo/scan"), {.statusText = &status});
    EXPECT_EQ(status, "200 OK");
    EXPECT_EQ(requestLineOf(raw), "GET /echo/scan HTTP/1.1");
    const std::string lines = headerLinesOf(raw);
    EXPECT_NE(lines.find(defaultLines), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Cookie"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Content-Length"), std::string::npos) << lines;
    EXPECT_EQ(bodyOf(raw), "");
  }
}

TEST_F(WebRequest, ThePreparationOfTheFirstRequestHoldsNothingAndChangesNoRequest) {
  // What start-up does on its background thread, here on this one: afterwards no WinHTTP library or
  // handle is held (the fixture checks), and requests go out exactly as without it.
  prepareWebRequestsNow();
  EXPECT_EQ(winHttpHoldings().libraries, 0);
  EXPECT_EQ(winHttpHoldings().handles, 0);
  for (const char* server : {"https", "http"}) {
    SCOPED_TRACE(server);
    std::string status;
    const std::string raw = webRequest(serverUrl(server, "/echo/scan"), {.statusText = &status});
    EXPECT_EQ(status, "200 OK");
    EXPECT_EQ(requestLineOf(raw), "GET /echo/scan HTTP/1.1");
    EXPECT_NE(headerLinesOf(raw).find(defaultLines), std::string::npos) << raw;
  }
  prepareWebRequestsNow();  // once more: nothing is set up twice in a way that fails
}

TEST_F(WebRequest, ObjectNameIsPathAndQueryOrSlash) {
  const std::string base = serverUrl("http", "");
  const struct {
    std::string url;
    std::string requestLine;
  } cases[] = {
      {base, "GET / HTTP/1.1"},
      {base + "/", "GET / HTTP/1.1"},
      {base + "/echo/a/b?x=1", "GET /echo/a/b?x=1 HTTP/1.1"},
      {base + "/echo/a b", "GET /echo/a%20b HTTP/1.1"},
      {base + "/echo/?q=/", "GET /echo/?q=/ HTTP/1.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(requestLineOf(webRequest(c.url)), c.requestLine) << c.url;
  }
}

TEST_F(WebRequest, UnusableUrlFailsWith701AndWritesNothingElse) {
  for (const char* url :
       {"", "ftp://localhost/x", "not a url", "localhost/echo", "http://", "http://localhost:99999/"}) {
    Call call;
    call.run(url);
    EXPECT_EQ(call.statusText, "701 解析URL地址失败!") << url;
    EXPECT_EQ(call.result, "") << url;
    EXPECT_EQ(call.responseHeaders, "untouched");
    EXPECT_EQ(call.returnedCookies, "untouched");
    EXPECT_EQ(call.redirectLocation, "untouched");
    EXPECT_EQ(call.responseBytes, "untouched");
  }
}

TEST_F(WebRequest, StatusCodeIsNeverJudged) {
  const struct {
    const char* path;
    const char* status;
    const char* body;
  } cases[] = {
      {"/respond?code=404&reason=Not%20Found&body=%3Chtml%3Egone%3C/html%3E", "404 Not Found", "<html>gone</html>"},
      {"/respond?code=500&reason=Internal%20Server%20Error&body=oops", "500 Internal Server Error", "oops"},
      {"/respond?code=201&reason=Created&body=made", "201 Created", "made"},
  };
  for (const auto& c : cases) {
    Call call;
    call.run(serverUrl("http", c.path));
    EXPECT_EQ(call.statusText, c.status);
    EXPECT_EQ(call.result, c.body);
    EXPECT_EQ(call.responseBytes, c.body);
    EXPECT_EQ(call.responseHeaders.rfind("HTTP/1.1 " + std::string(c.status) + "\r\n", 0), 0u) << call.responseHeaders;
    EXPECT_EQ(call.redirectLocation, "untouched");
    EXPECT_EQ(call.returnedCookies, "");
  }
}

TEST_F(WebRequest, ZeroByteEndsTheTextButNotTheBytes) {
  Call call;
  call.run(serverUrl("http", "/respond?body=ab%00cd"));
  EXPECT_EQ(call.result, "ab");
  EXPECT_EQ(call.responseBytes, std::string("ab\0cd", 5));
}

TEST_F(WebRequest, BodyCutShortIsAReadFailureWithTheBytesReadKept) {
  // A body that stops before its end fails with 713 and returns empty text, whether the connection ends
  // with a reset or in order; the bytes read so far stay in responseBytes, and the status line does not
  // replace the failure.
  const struct {
    std::string path;
    std::size_t bytesSent;
  } cases[] = {
      {"/respond?h=Content-Length:%20100000&body=abc&reset", 3},
      {"/stream?send=10&length=1000", 10},
      {"/stream?send=1048576&length=10485760&end=reset", 1048576},
      {"/stream?send=1048576&end=reset", 1048576},
  };
  for (const auto& c : cases) {
    Call call;
    call.run(serverUrl("http", c.path), {.timeoutSeconds = 5});
    EXPECT_EQ(call.statusText, "713 读取数据失败!") << c.path;
    EXPECT_TRUE(namedReason(call.failureReason)) << c.path << ": " << call.failureReason;
    EXPECT_EQ(call.result, "") << c.path;
    EXPECT_EQ(call.responseBytes.size(), c.bytesSent) << c.path;
    EXPECT_EQ(call.responseBytes.find_first_not_of(c.path.starts_with("/respond") ? "abc" : "x"), std::string::npos);
    EXPECT_EQ(call.responseHeaders, "untouched") << c.path;
    EXPECT_EQ(call.returnedCookies, "untouched") << c.path;
  }
}

TEST_F(WebRequest, CompleteBodiesOfEveryFormArriveWhole) {
  const struct {
    std::string path;
    std::size_t length;
  } cases[] = {
      {"/stream?send=200000&length=200000", 200000},
      {"/stream?send=200000", 200000},
      {"/stream?send=200000&chunked", 200000},
      {"/stream?send=0&length=0", 0},
  };
  for (const auto& c : cases) {
    Call call;
    call.run(serverUrl("http", c.path), {.timeoutSeconds = 5, .totalTimeoutSeconds = 30});
    EXPECT_EQ(call.statusText, "200 OK") << c.path;
    EXPECT_EQ(call.result, std::string(c.length, 'x')) << c.path;
    EXPECT_EQ(call.responseBytes.size(), c.length) << c.path;
  }
  // A HEAD answer promises a length that never follows, and is complete.
  Call head;
  head.run(serverUrl("http", "/stream?send=0&length=5000"), {.method = 2});
  EXPECT_EQ(head.statusText, "200 OK");
  EXPECT_EQ(head.responseBytes, "");
}

// The reasons a body in chunks that breaks may give: its chunks are malformed (as WinHTTP says where it
// reads them strictly), or the connection ended before its last chunk (as the request finds where
// WinHTTP reports the body complete, Wine's).
bool brokenChunksReason(const std::string& reason) {
  return reason == "数据未收完连接就结束了" || (!runningUnderWine() && reason == "分块数据格式错误");
}

TEST_F(WebRequest, BrokenChunkedBodiesFailWith713AndHandNothingOn) {
  const struct {
    std::string path;
    std::string sent;  // the data of the chunks before the break
    // Wine's WinHTTP reads a chunk-size line that is no hexadecimal number by skipping what is not a hex
    // digit ("zz" reads as 0, the last chunk): the body then looks complete, and nothing that the
    // request is told (the notifications, the bytes read, the end) sets it apart from a correct one.
    bool wineReadsAsComplete = false;
  } cases[] = {
      {"/chunks?form=nothex", "hello", true},
      {"/chunks?form=nothexfirst", "", true},
      {"/chunks?form=nothexcut", "hello"},
      {"/chunks?form=negative", "helloabc"},
      {"/chunks?form=overflow", "helloabc"},
      {"/chunks?form=short", "helloabc"},
      {"/chunks?form=nolast", "hello world"},
      {"/chunks?form=cutsize", "hello"},
      {"/chunks?form=nochunks", ""},
      {"/stream?send=1000000&chunked&nolast", std::string(1000000, 'x')},
      {"/stream?send=100&chunked&end=badchunk", std::string(100, 'x'), true},
  };
  for (const char* server : {"http", "https"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(server) + c.path);
      Call call;
      std::string reason = "untouched";
      call.run(serverUrl(server, c.path), {.timeoutSeconds = 5, .failureReason = &reason});
      // The bytes kept are those that came before the break, and none other.
      EXPECT_TRUE(c.sent.starts_with(call.responseBytes)) << call.responseBytes.size();
      if (c.wineReadsAsComplete && runningUnderWine()) {
        EXPECT_EQ(call.statusText, "200 OK");
        EXPECT_EQ(call.result, call.responseBytes);
        EXPECT_EQ(reason, "untouched");
        continue;
      }
      EXPECT_EQ(call.statusText, "713 读取数据失败!");
      EXPECT_TRUE(brokenChunksReason(reason)) << reason;
      EXPECT_EQ(call.result, "");
      EXPECT_EQ(call.responseHeaders, "untouched");
      EXPECT_EQ(call.returnedCookies, "untouched");
    }
  }
}

TEST_F(WebRequest, CorrectChunkedBodiesArriveWhole) {
  const struct {
    std::string path;
    std::string body;
  } cases[] = {
      {"/chunks?form=good", "hello world"},
      {"/chunks?form=extension", "hello world"},
      {"/chunks?form=trailer", "hello world"},
      {"/chunks?form=hexletters", "hello world"},
      {"/chunks?form=leadingzeros", "hello world"},
      // The last chunk without the blank line after it: nothing of the body is missing.
      {"/chunks?form=notrailerend", "hello world"},
      {"/stream?send=20971520&chunked", std::string(20 << 20, 'x')},
  };
  for (const char* server : {"http", "https"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(server) + c.path);
      Call call;
      call.run(serverUrl(server, c.path), {.timeoutSeconds = 5, .totalTimeoutSeconds = 60});
      EXPECT_EQ(call.statusText, "200 OK");
      EXPECT_EQ(call.result.size(), c.body.size());
      EXPECT_TRUE(call.result == c.body);
      EXPECT_NE(call.responseHeaders.find("Transfer-Encoding: chunked\r\n"), std::string::npos);
    }
  }
}

TEST_F(WebRequest, RepliesThatAreNotHttpFailWith712) {
  const struct {
    std::string reply;  // percent-encoded for the query
    std::string reason;
  } cases[] = {
      // The bytes of a TLS record's head, then text with two spaces: Wine takes its first line for a
      // status line.
      {"%16%03%01garbage%20not%20http%0D%0A%0D%0A", "服务器的回复不是HTTP"},
      {"%16%03%01garbage%20not%20http", "服务器的回复不是HTTP"},
      {"ICY%20200%20OK%0D%0A%0D%0Abody", "服务器的回复不是HTTP"},
      {"HTTP/1.1%20abc%20OK%0D%0A%0D%0Abody", "服务器的回复不是HTTP"},
      {"hello%20world%0D%0A", "服务器的回复不是HTTP"},
      {"", "服务器未作回复就关闭了连接"},
  };
  for (const char* server : {"http", "https"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(server) + " " + c.reply);
      Call call;
      std::string reason;
      call.run(serverUrl(server, "/raw?reply=" + c.reply), {.timeoutSeconds = 5, .failureReason = &reason});
      EXPECT_EQ(call.statusText, "712 服务器未响应!");
      EXPECT_EQ(reason, c.reason);
      EXPECT_EQ(call.result, "");
      EXPECT_EQ(call.responseHeaders, "untouched");
      EXPECT_EQ(call.responseBytes, "untouched");
    }
  }
}

TEST_F(WebRequest, AHandshakeTheServerLeavesUnfinishedIsAServerThatDoesNotRespond) {
  // A server that takes the handshake's opening message and answers nothing, or half of its answer:
  // 712 when the time-out of the phase passes, and at the total bound when that comes first.
  for (const std::string& url : {secureServerUrl("silent", "/"), serverUrl("stalled", "/")}) {
    const struct {
      int timeoutSeconds;
      int totalTimeoutSeconds;
      std::string reason;
    } cases[] = {
        {1, 0, "等待服务器超时"},
        {1, 3, "超过请求的总时限"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(url + " " + std::to_string(c.totalTimeoutSeconds));
      Call call;
      std::string reason;
      call.run(
          url,
          {.timeoutSeconds = c.timeoutSeconds, .totalTimeoutSeconds = c.totalTimeoutSeconds, .failureReason = &reason});
      EXPECT_EQ(call.statusText, "712 服务器未响应!");
      EXPECT_EQ(reason, c.reason);
      EXPECT_EQ(call.result, "");
      EXPECT_EQ(call.responseHeaders, "untouched");
    }
  }
  // One that takes the opening message and hangs up answers, if nothing else: the request was not sent.
  Call hungUp;
  std::string reason;
  hungUp.run(secureServerUrl("hangup", "/"), {.timeoutSeconds = 5, .failureReason = &reason});
  EXPECT_EQ(hungUp.statusText, "711 发送请求失败!");
  EXPECT_EQ(reason, "服务器未作回复就关闭了连接");
  EXPECT_EQ(hungUp.result, "");
}

TEST_F(WebRequest, ASecureChannelThatDiesUnderTheBodySaysHow) {
  const bool wine = runningUnderWine();
  const struct {
    std::string url;
    std::vector<std::string> wineReasons;  // what Wine's WinHTTP reports, named
  } cases[] = {
      {serverUrl("rawtls", "/cutrecord"), {"安全连接中途断开，数据不完整"}},
      // The reset races with the reading of the cut record.
      {serverUrl("rawtls", "/cutrecordreset"), {"安全连接中途断开，数据不完整", "连接被重置"}},
      {serverUrl("rawtls", "/cutchunks"), {"安全连接中途断开，数据不完整"}},
      {serverUrl("rawtls", "/notarecord"), {"安全连接中途断开，数据不完整"}},
      {serverUrl("rawtls", "/alteredrecord"), {"安全连接出错，数据无法解密"}},
      // An orderly close of the channel before the last chunk ends the body early, as a close does.
      {serverUrl("rawtls", "/closenotifychunks"), {"数据未收完连接就结束了"}},
      // A reset in the middle of a 10 MiB body.
      {serverUrl("https", "/stream?send=1048576&length=10485760&end=reset"),
       {"连接被重置", "安全连接中途断开，数据不完整"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Call call;
    std::string reason;
    call.run(c.url, {.timeoutSeconds = 5, .failureReason = &reason});
    EXPECT_EQ(call.statusText, "713 读取数据失败!");
    EXPECT_EQ(call.result, "");
    EXPECT_EQ(call.responseHeaders, "untouched");
    // Every reason is a text of the table, never a bare number.
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find("未知错误"), std::string::npos) << reason;
    if (wine) {
      EXPECT_NE(std::find(c.wineReasons.begin(), c.wineReasons.end(), reason), c.wineReasons.end()) << reason;
    }
  }
}

TEST_F(WebRequest, EndlessBodiesStopAtTheBoundWith714) {
  for (const std::string path : {"/stream?send=-1&chunked", "/stream?send=-1"}) {
    Call call;
    call.run(serverUrl("http", path), {.timeoutSeconds = 5});
    EXPECT_EQ(call.statusText, "714 响应数据过大!") << path;
    EXPECT_EQ(call.result, "") << path;
    // Reading stopped at the bound, and the body's buffer never grew past it.
    EXPECT_LE(call.responseBytes.size(), maximumBodyBytes) << path;
    EXPECT_GT(call.responseBytes.size(), maximumBodyBytes - (1 << 20)) << path;
    EXPECT_LE(call.responseBytes.capacity(), maximumBodyBytes) << path;
    EXPECT_EQ(call.responseHeaders, "untouched") << path;
  }
  // A promise beyond the bound fails before a byte is read.
  Call promised;
  promised.run(serverUrl("http", "/stream?send=1000&length=100000000"), {.timeoutSeconds = 5});
  EXPECT_EQ(promised.statusText, "714 响应数据过大!");
  EXPECT_EQ(promised.result, "");
  EXPECT_EQ(promised.responseBytes, "");
}

TEST_F(WebRequest, TotalBoundEndsASlowReplyWith712) {
  // One byte a second never trips the time-out of a phase; the total bound ends the request. The head
  // held back longer than the bound is ended the same way.
  for (const std::string path :
       {"/stream?send=100&length=100&rate=1", "/stream?send=100&chunked&rate=1", "/stream?send=10&hold=8"}) {
    Call call;
    const ULONGLONG started = GetTickCount64();
    call.run(serverUrl("http", path), {.timeoutSeconds = 5, .totalTimeoutSeconds = 2});
    const ULONGLONG took = GetTickCount64() - started;
    RecordProperty("milliseconds", static_cast<int>(took));
    EXPECT_EQ(call.statusText, "712 服务器未响应!") << path;
    EXPECT_EQ(call.result, "") << path;
    // The bound, not the server, ended it: the whole reply would take 8 s or more.
    EXPECT_LT(took, 6000u) << path;
    EXPECT_LT(call.responseBytes.size() + 0u, 10u) << path;
  }
}

TEST_F(WebRequest, EmptyBodyAndHeadFillStatusAndHeaders) {
  Call empty;
  empty.run(serverUrl("http", "/respond?code=204&reason=No%20Content"));
  EXPECT_EQ(empty.result, "");
  EXPECT_EQ(empty.responseBytes, "");
  EXPECT_EQ(empty.statusText, "204 No Content");
  EXPECT_NE(empty.responseHeaders.find("Connection: close\r\n"), std::string::npos);

  Call head;
  head.run(serverUrl("http", "/echo"), {.method = 2});
  EXPECT_EQ(head.result, "");
  EXPECT_EQ(head.responseBytes, "");
  EXPECT_EQ(head.statusText, "200 OK");
  EXPECT_NE(head.responseHeaders.find("Content-Length: "), std::string::npos);
}

TEST_F(WebRequest, MethodChoosesTheVerbAndPostDataIsTheBody) {
  const struct {
    int method;
    const char* verb;
  } cases[] = {{0, "GET"}, {1, "POST"}, {3, "PUT"}, {7, "GET"}, {-1, "GET"}};
  for (const auto& c : cases) {
    const std::string raw = webRequest(serverUrl("http", "/echo"), {.method = c.method, .postData = "a=1&b=2"});
    EXPECT_EQ(requestLineOf(raw), std::string(c.verb) + " /echo HTTP/1.1") << c.method;
    EXPECT_EQ(bodyOf(raw), "a=1&b=2") << c.method;
    EXPECT_NE(headerLinesOf(raw).find("Content-Length: 7\r\n"), std::string::npos) << raw;
    EXPECT_NE(headerLinesOf(raw).find(defaultLines), std::string::npos) << raw;
  }
  const std::string gbk = webRequest(serverUrl("http", "/echo"), {.method = 1, .postData = "名=精灵"});
  EXPECT_EQ(bodyOf(gbk), "名=精灵");
}

TEST_F(WebRequest, ExtraHeadersComeFirstAndReplaceDefaultsByTheirProbes) {
  const struct {
    const char* extra;
    std::string expected;  // the header lines as the block gives them
  } cases[] = {
      {"Referer: R", "Referer: R\r\n" + std::string(defaultLines)},
      {"user-agent: X",
       "user-agent: X\r\nAccept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: gbk, GB2312\r\n"
       "Accept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\nCache-Control: no-cache\r\n"},
      {"X-One: 1\r\nX-Two: 2", "X-One: 1\r\nX-Two: 2\r\n" + std::string(defaultLines)},
  };
  for (const auto& c : cases) {
    const std::string lines = headerLinesOf(webRequest(serverUrl("http", "/echo"), {.extraHeaders = c.extra}));
    EXPECT_NE(lines.find(c.expected), std::string::npos) << c.extra << "\n" << lines;
  }
  // A lower-case content-type does not stop the default line, which then replaces it.
  const std::string lines =
      headerLinesOf(webRequest(serverUrl("http", "/echo"), {.extraHeaders = "content-type: text/plain"}));
  EXPECT_NE(lines.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << lines;
}

TEST_F(WebRequest, CookiesNotGivenAreNeverSentNorWritten) {
  Call call;
  call.run(serverUrl("http", "/respond?h=Set-Cookie:%20SID=x;%20path=/;%20HttpOnly&h=Set-Cookie:%20lang=zh"));
  EXPECT_EQ(call.returnedCookies, "SID=x; lang=zh");
  EXPECT_NE(call.responseHeaders.find("Set-Cookie: lang=zh\r\n"), std::string::npos);
}

TEST_F(WebRequest, CookieTextFollowsTheServerAcrossCalls) {
  std::string cookies;  // given, empty
  std::string returned;
  std::string raw = webRequest(serverUrl("http", "/echo"), {.cookies = &cookies, .returnedCookies = &returned});
  EXPECT_EQ(headerLinesOf(raw).find("Cookie"), std::string::npos) << "an empty cookie text sends no Cookie line";

  webRequest(serverUrl("http", "/respond?h=Set-Cookie:%20SID=x;%20path=/;%20HttpOnly&h=set-cookie:%20lang=zh"),
             {.cookies = &cookies, .returnedCookies = &returned});
  EXPECT_EQ(cookies, "SID=x; lang=zh");
  EXPECT_EQ(returned, "SID=x;lang=zh");

  raw = webRequest(serverUrl("http", "/echo"), {.cookies = &cookies});
  EXPECT_NE(headerLinesOf(raw).find(std::string(defaultLines) + "Cookie: SID=x; lang=zh\r\n"), std::string::npos)
      << raw;

  webRequest(serverUrl("http", "/respond?h=SET-COOKIE:%20SID=deleted;%20path=/&h=Set-Cookie:%20theme=dark"),
             {.cookies = &cookies, .returnedCookies = &returned});
  EXPECT_EQ(cookies, "theme=dark; lang=zh");

  // A Cookie line of the caller's own wins over the cookie text.
  raw = webRequest(serverUrl("http", "/echo"), {.cookies = &cookies, .extraHeaders = "Cookie: mine=1"});
  const std::string lines = headerLinesOf(raw);
  EXPECT_NE(lines.find("Cookie: mine=1\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("theme=dark"), std::string::npos) << lines;
}

TEST_F(WebRequest, GivenCookiesSwitchOnRevocationChecksForHttps) {
  // With a cookie text the cookie option is WINHTTP_OPTION_ENABLE_FEATURE with 1, which is
  // WINHTTP_ENABLE_SSL_REVOCATION: the test CA names no revocation source, so the check cannot pass.
  std::string cookies;
  Call checked;
  checked.run(serverUrl("https", "/echo"), {.cookies = &cookies});
  EXPECT_EQ(checked.statusText, "711 发送请求失败!");
  EXPECT_EQ(checked.responseHeaders, "untouched");
  EXPECT_EQ(cookies, "") << "cookies are written only by the header scan";

  Call plain;
  plain.run(serverUrl("https", "/echo"));
  EXPECT_EQ(plain.statusText, "200 OK");

  // A certificate that names its CRL passes the check, and the cookie text follows the response.
  cookies = "b=2";
  Call revocable;
  revocable.run(serverUrl("revocable", "/respond?h=Set-Cookie:%20a=1;%20Secure&body=hi"), {.cookies = &cookies});
  EXPECT_EQ(revocable.statusText, "200 OK");
  EXPECT_EQ(revocable.result, "hi");
  EXPECT_EQ(cookies, "a=1; b=2");
}

TEST_F(WebRequest, WinHttpsOwnCookieHandlingIsOffUnlessACookieTextIsGiven) {
  // A redirect that sets a cookie: only WinHTTP's own cookie handling can carry it to the next request.
  const std::string url =
      serverUrl("http", "/respond?code=302&reason=Found&h=Location:%20/echo/next&h=Set-Cookie:%20jar=1;%20path=/");
  const std::string withoutText = headerLinesOf(webRequest(url));
  EXPECT_EQ(withoutText.find("Cookie"), std::string::npos) << withoutText;

  std::string cookies;
  const std::string withText = headerLinesOf(webRequest(url, {.cookies = &cookies}));
  EXPECT_NE(withText.find("Cookie: jar=1\r\n"), std::string::npos) << withText;
  EXPECT_EQ(cookies, "") << "the last response of the chain set no cookie";
}

TEST_F(WebRequest, SetCookieWithoutSemicolonIsTrimmedAndLocationIsTakenInAnyCase) {
  Call call;
  call.run(serverUrl("http", "/respond?h=Set-Cookie:%20%20%20theme=dark%20%20%20&h=location:%20/x"));
  EXPECT_EQ(call.returnedCookies, "theme=dark");
  EXPECT_EQ(call.redirectLocation, "/x");
  EXPECT_EQ(call.statusText, "200 OK");
}

TEST_F(WebRequest, RedirectsAreFollowedUnlessDisabled) {
  Call stopped;
  stopped.run(serverUrl("http", "/redirect?to=/login"), {.disableRedirects = true});
  EXPECT_EQ(stopped.statusText, "302 Found");
  EXPECT_EQ(stopped.redirectLocation, "/login");
  EXPECT_EQ(stopped.result, "moving");

  Call followed;
  followed.run(serverUrl("http", "/redirect?to=/echo/after"));
  EXPECT_EQ(followed.statusText, "200 OK");
  EXPECT_EQ(requestLineOf(followed.result), "GET /echo/after HTTP/1.1");
  EXPECT_EQ(followed.redirectLocation, "untouched");
}

TEST_F(WebRequest, ServerCredentialsAreSentOnlyWhenBothAreGiven) {
  const struct {
    const char* user;
    const char* password;
    const char* status;
    const char* body;
  } cases[] = {
      {"user", "pass", "200 OK", "welcome"},
      {"user", "wrong", "401 Unauthorized", "denied"},
      {"user", "", "401 Unauthorized", "denied"},
      {"", "pass", "401 Unauthorized", "denied"},
  };
  for (const char* server : {"http", "https"}) {
    for (const auto& c : cases) {
      Call call;
      call.run(serverUrl(server, "/auth"), {.serverUser = c.user, .serverPassword = c.password});
      EXPECT_EQ(call.statusText, c.status) << server << " " << c.user << ":" << c.password;
      EXPECT_EQ(call.result, c.body);
    }
  }
}

// The request line as the origin server received it, without scheme and host: a request through a
// proxy tunnel may carry the absolute form of the URL.
std::string originRequestLine(const std::string& rawRequest) {
  std::string line = requestLineOf(rawRequest);
  const std::size_t scheme = line.find("://");
  if (scheme != std::string::npos) line.erase(line.find(' ') + 1, line.find('/', scheme + 3) - line.find(' ') - 1);
  return line;
}

TEST_F(WebRequest, ProxyTunnelsHttps) {
  // The proxy goes by its address: Wine tunnels only when the proxy name differs from the host name.
  const std::string proxy = "127.0.0.1:" + std::to_string(serverPort("proxy"));
  Call tunnel;
  tunnel.run(serverUrl("https", "/echo/tunnel"), {.proxy = proxy});
  EXPECT_EQ(tunnel.statusText, "200 OK");
  EXPECT_EQ(originRequestLine(tunnel.result), "GET /echo/tunnel HTTP/1.1");
  EXPECT_EQ(lastProxyLogLine(), "CONNECT localhost:" + std::to_string(serverPort("https")) + " auth=no");
}

TEST_F(WebRequest, ProxyCredentialsAnswerTheProxy) {
  if (runningUnderWine()) {
    GTEST_SKIP() << "Wine's WinHTTP neither sends proxy credentials with CONNECT nor answers the proxy's 407";
  }
  const std::string authProxy = "127.0.0.1:" + std::to_string(serverPort("authproxy"));
  Call refused;
  refused.run(serverUrl("https", "/echo/refused"), {.proxy = authProxy});
  EXPECT_EQ(refused.statusText, "407 Proxy Authentication Required");

  Call accepted;
  accepted.run(serverUrl("https", "/echo/authtunnel"),
               {.proxy = authProxy, .proxyUser = "puser", .proxyPassword = "ppass"});
  EXPECT_EQ(accepted.statusText, "200 OK");
  EXPECT_EQ(originRequestLine(accepted.result), "GET /echo/authtunnel HTTP/1.1");
  EXPECT_EQ(lastProxyLogLine(), "CONNECT localhost:" + std::to_string(serverPort("https")) + " auth=yes");
}

TEST_F(WebRequest, ProxyCarriesPlainRequests) {
  // Plain HTTP goes to the proxy named "http=HOST:PORT", WinHTTP's form for a proxy of one scheme.
  if (runningUnderWine()) GTEST_SKIP() << "Wine's WinHTTP does not read the form http=HOST:PORT";
  const std::string proxy = "127.0.0.1:" + std::to_string(serverPort("authproxy"));
  Call refused;
  refused.run(serverUrl("http", "/echo"), {.proxy = proxy});
  EXPECT_EQ(refused.statusText, "407 Proxy Authentication Required");
  EXPECT_EQ(refused.result, "proxy says no");

  Call accepted;
  accepted.run(serverUrl("http", "/echo/authed"), {.proxy = proxy, .proxyUser = "puser", .proxyPassword = "ppass"});
  EXPECT_EQ(accepted.statusText, "200 OK");
  EXPECT_EQ(requestLineOf(accepted.result), "GET /echo/authed HTTP/1.1");
  EXPECT_EQ(lastProxyLogLine(), "GET " + serverUrl("http", "/echo/authed") + " auth=yes");
}

TEST_F(WebRequest, RefusedHeaderBlockFailsWith710AfterTheHandlesWereOpened) {
  for (const char* extra : {"NoColonLine", ": no name"}) {
    Call call;
    call.run(serverUrl("http", "/echo"), {.extraHeaders = extra});
    EXPECT_EQ(call.statusText, "710 设置协议头失败!") << extra;
    EXPECT_TRUE(namedReason(call.failureReason)) << call.failureReason;
    EXPECT_EQ(call.result, "");
    EXPECT_EQ(call.responseHeaders, "untouched");
    EXPECT_EQ(call.responseBytes, "untouched");
  }
}

TEST_F(WebRequest, NetworkFailuresGiveTheirNumberedTexts) {
  const struct {
    std::string url;
    std::vector<std::string> texts;
    std::string body = {};
  } cases[] = {
      {serverUrl("refused", "/"), {"711 发送请求失败!"}},
      {serverUrl("untrusted", "/echo"), {"711 发送请求失败!"}},
      // The wait for the response head is bounded by the time-out too: 712 after about a second.
      {serverUrl("silent", "/"), {"712 服务器未响应!"}},
      // A body far larger than the socket buffers of a server that reads nothing: the send times out.
      {serverUrl("silent", "/"), {"711 发送请求失败!"}, std::string(64 << 20, 'x')},
  };
  int number = 0;
  for (const auto& c : cases) {
    Call call;
    const ULONGLONG started = GetTickCount64();
    call.run(c.url, {.postData = c.body, .timeoutSeconds = 1});
    // The time each case took, in milliseconds, for the record only.
    RecordProperty("case" + std::to_string(++number) + "Milliseconds", static_cast<int>(GetTickCount64() - started));
    EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), call.statusText), c.texts.end())
        << c.url << ": " << call.statusText;
    EXPECT_TRUE(namedReason(call.failureReason)) << c.url << ": " << call.failureReason;
    EXPECT_EQ(call.result, "");
    EXPECT_EQ(call.responseHeaders, "untouched");
    EXPECT_EQ(call.responseBytes, "untouched");
    EXPECT_EQ(call.returnedCookies, "untouched");
  }
}

TEST_F(WebRequest, FailuresSayWhyWinHttpGaveUp) {
  // One real server (or name) per reason; the numbered text stays what it was, the reason is added.
  // Wine's WinHTTP reports a broken connection by its socket error, and every refused certificate as
  // a failed secure channel (the request's own handshake then finds out what was wrong with it).
  const bool wine = runningUnderWine();
  const struct {
    std::string url;
    std::string status;
    std::string reason;
  } cases[] = {
      {serverUrl("refused", "/"), "711 发送请求失败!", "无法连接服务器，连接被拒绝"},
      {"http://no-such-host.invalid/", "711 发送请求失败!", "无法解析服务器名称"},
      {serverUrl("untrusted", "/echo"), "711 发送请求失败!", "证书不受信任"},
      // Signed by an authority no store has: the chain ends before a root (Wine's SSL policy passes it).
      {serverUrl("stranger", "/echo"), "711 发送请求失败!", "证书不受信任"},
      {serverUrl("expired", "/echo"), "711 发送请求失败!", "证书已过期或尚未生效"},
      {serverUrl("otherhost", "/echo"), "711 发送请求失败!", "证书不属于此服务器"},
      {serverUrl("silent", "/"), "712 服务器未响应!", "等待服务器超时"},
      // A reset before any answer is told from a close by a race (Wine then finds the answer unreadable);
      // one in the middle of the body is not.
      {serverUrl("http", "/respond?h=Content-Length:%20100000&body=abc&reset"), "713 读取数据失败!",
       wine ? "连接被重置" : "连接被重置或中断"},
  };
  for (const auto& c : cases) {
    Call call;
    std::string reason = "untouched";
    call.run(c.url, {.timeoutSeconds = 1, .failureReason = &reason});
    EXPECT_EQ(call.statusText, c.status) << c.url;
    EXPECT_EQ(reason, c.reason) << c.url;
    EXPECT_EQ(call.result, "") << c.url;
  }
  // A request that succeeds leaves the reason alone; one refused before any WinHTTP call says nothing more.
  std::string reason = "untouched";
  EXPECT_EQ(webRequest(serverUrl("http", "/respond?body=fine"), {.failureReason = &reason}), "fine");
  EXPECT_EQ(reason, "untouched");
  std::string status;
  webRequest("ftp://localhost/", {.statusText = &status, .failureReason = &reason});
  EXPECT_EQ(status, "701 解析URL地址失败!");
  EXPECT_EQ(reason, "网址的协议不受支持");
}

TEST_F(WebRequest, TheTotalBoundHoldsWhileHeaderLinesArrive) {
  // Header lines dripped one byte a second, or a hundred thousand of them: WinHTTP takes minutes over
  // either inside one operation, and no time-out of a phase ends it. The total bound does.
  for (const std::string path : {"/headers?lines=1000&rate=1", "/headers?lines=100000"}) {
    Call call;
    std::string reason;
    const ULONGLONG started = GetTickCount64();
    call.run(serverUrl("http", path), {.timeoutSeconds = 5, .totalTimeoutSeconds = 3, .failureReason = &reason});
    const ULONGLONG took = GetTickCount64() - started;
    RecordProperty("milliseconds", static_cast<int>(took));
    EXPECT_EQ(call.statusText, "712 服务器未响应!") << path;
    EXPECT_EQ(reason, "超过请求的总时限") << path;
    EXPECT_EQ(call.result, "") << path;
    EXPECT_EQ(call.responseHeaders, "untouched") << path;
    // A generous upper bound: the bound, not the server, ended it (the whole reply takes minutes).
    EXPECT_LT(took, 15000u) << path;
  }
  // The request after them runs as usual.
  Call next;
  next.run(serverUrl("http", "/headers?lines=3"), {.totalTimeoutSeconds = 30});
  EXPECT_EQ(next.statusText, "200 OK");
  EXPECT_EQ(next.result, "ok");
}

int DispatchedMessages = 0;

LRESULT CALLBACK countingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++DispatchedMessages;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(WebRequest, PendingWindowMessagesAreDispatchedAndAQuitRequestIsKept) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = countingProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VanteloNetTestWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);

  DispatchedMessages = 0;
  PostMessageW(window, WM_APP, 0, 0);
  PostMessageW(window, WM_APP, 0, 0);
  PostQuitMessage(7);
  std::string status;
  webRequest(serverUrl("http", "/respond?h=X:%201&h=Y:%202"), {.statusText = &status});
  EXPECT_EQ(status, "200 OK");
  EXPECT_EQ(DispatchedMessages, 2);

  // The quit request stays for the thread's own message loop.
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
  DestroyWindow(window);
}

// --- the charset step, on real pages -------------------------------------------------------------

class Charset : public WebRequest {};

TEST_F(Charset, DeclaredCharsetsAreDecodedToGbk) {
  const struct {
    const char* page;
    const char* expected;
  } cases[] = {
      {"utf8", "<html><head><meta charset=\"utf-8\"></head><body>扫描开始，请耐心等待...</body></html>"},
      {"utf8upper", "<HTML><HEAD><META CHARSET=UTF-8></HEAD><BODY>精灵</BODY></HTML>"},
      {"big5",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\"></head>"
       "<body>繁體中文測試</body></html>"},
      {"shiftjis", "<html><head><meta charset=\"shift_jis\"></head><body>日本語のテキスト</body></html>"},
      {"euckr", "<html><head><meta charset=\"euc-kr\"></head><body>??? OK</body></html>"},
      {"koi8r", "<html><head><meta charset=\"koi8-r\"></head><body>Привет</body></html>"},
      {"gbk", "<html><head><meta charset=\"gbk\"></head><body>中文</body></html>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(webRequest(serverUrl("http", std::string("/page/") + c.page)), c.expected) << c.page;
  }
}

TEST_F(Charset, UndeclaredUnknownLateOrBrokenDeclarationsKeepTheBytes) {
  for (const char* page : {"unknown", "late", "broken", "spaced"}) {
    std::string bytes;
    const std::string text = webRequest(serverUrl("http", std::string("/page/") + page), {.responseBytes = &bytes});
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(text, bytes) << page;
  }
}

TEST_F(Charset, TheWholeBodyIsDecodedPastAZeroByte) {
  const std::string text = webRequest(serverUrl("http", "/page/zero"));
  EXPECT_EQ(text, std::string("<html><head><meta charset=\"utf-8\"></head><body>前\0后</body></html>", 66));
}

}  // namespace
