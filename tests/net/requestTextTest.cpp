// The request and response texts of webRequest: verb, time-out, proxy name, header block, status text.
#include "net/requestText.h"

#include "defaultHeaderLines.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

namespace {

// Calls the functions that build request texts and read response texts directly, with literal
// input and no server. On the request side an option becomes a verb, a time-out, a proxy name or a
// header block; on the response side a raw header block or body is cut down to a status, a
// promised length or a text. The tests share no state, and the rows of a table do not depend on
// each other.
TEST(RequestVerb, Table) {
  EXPECT_EQ(requestVerb(0), "GET");
  EXPECT_EQ(requestVerb(1), "POST");
  EXPECT_EQ(requestVerb(2), "HEAD");
  EXPECT_EQ(requestVerb(3), "PUT");
  // 4 is the first number past the known verbs; it, a larger one and a negative one all fall back
  // to GET.
  EXPECT_EQ(requestVerb(4), "GET");
  EXPECT_EQ(requestVerb(7), "GET");
  EXPECT_EQ(requestVerb(-1), "GET");
}

TEST(TimeoutMilliseconds, Table) {
  EXPECT_EQ(timeoutMilliseconds(5), 5000);
  EXPECT_EQ(timeoutMilliseconds(1), 1000);
  // Zero and negative seconds select the default of 30 seconds, so they mean neither "do not wait"
  // nor "wait for ever".
  EXPECT_EQ(timeoutMilliseconds(0), 30000);
  EXPECT_EQ(timeoutMilliseconds(-3), 30000);
  // INT_MAX / 1000 is 2147483, the largest number of seconds whose milliseconds, 2147483000, still
  // fit an int; anything above it has to stop at INT_MAX.
  EXPECT_EQ(timeoutMilliseconds(INT_MAX / 1000), INT_MAX / 1000 * 1000);
  EXPECT_EQ(timeoutMilliseconds(INT_MAX), INT_MAX);  // no overflow
}

TEST(ProxyName, PlainHttpNamesTheScheme) {
  // With false the address gets the prefix "http=", WinHTTP's form for a proxy of one scheme; with
  // true it passes through unchanged.
  EXPECT_EQ(proxyName("127.0.0.1:8888", false), "http=127.0.0.1:8888");
  EXPECT_EQ(proxyName("127.0.0.1:8888", true), "127.0.0.1:8888");
}

// The block is the caller's lines first, then each default line whose probe is not found in them,
// then the cookie line. "Referer: R" comes without a line end, so one must be added before the
// defaults or the two lines would run together.
TEST(RequestHeaderBlock, Table) {
  const std::string cookieText = "SID=x; lang=zh";
  const std::string noCookies;
  const struct {
    const char* extra;
    // A pointer, because the cookie text may be absent (null) or given but empty; neither may
    // produce a Cookie line.
    const std::string* cookies;
    std::string expected;
  } cases[] = {
      {"", nullptr, std::string(defaultLines)},
      {"", &noCookies, std::string(defaultLines)},
      {"", &cookieText, std::string(defaultLines) + "Cookie: SID=x; lang=zh\r\n"},
      {"Referer: R", nullptr, "Referer: R\r\n" + std::string(defaultLines)},
      {"user-agent: X", nullptr,
       "user-agent: X\r\nAccept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: gbk, GB2312\r\n"
       "Accept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\nCache-Control: no-cache\r\n"},
      // Content-Type is probed in exact case: a lower-case line keeps the default one.
      {"content-type: text/plain", nullptr, "content-type: text/plain\r\n" + std::string(defaultLines)},
      {"Content-Type: text/plain", nullptr,
       "Content-Type: text/plain\r\nUser-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; "
       "Trident/5.0)\r\nAccept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: gbk, GB2312\r\n"
       "Accept-Language: zh-cn\r\nCache-Control: no-cache\r\n"},
      // The caller's Cookie line, in any case, overrides the cookie text.
      {"COOKIE: mine=1", &cookieText, "COOKIE: mine=1\r\n" + std::string(defaultLines)},
      // "Accept: " is found inside "X-Accept: ", as the probe is a plain search.
      {"X-Accept: 1", nullptr,
       "X-Accept: 1\r\nUser-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
       "Accept-Encoding: gbk, GB2312\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\nCache-Control: no-cache\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(requestHeaderBlock(c.extra, c.cookies), c.expected) << c.extra;
  }
}

// The status text runs from after the first blank to the first CR LF: in "HTTP/1.1 204\r\n" that
// is index 9 up to 12, "204". If either end is missing the result is empty.
TEST(StatusTextOf, Table) {
  EXPECT_EQ(statusTextOf("HTTP/1.1 200 OK\r\nServer: x\r\n\r\n"), "200 OK");
  EXPECT_EQ(statusTextOf("HTTP/1.1 404 Not Found\r\n"), "404 Not Found");
  EXPECT_EQ(statusTextOf("HTTP/1.1 204\r\n"), "204");
  EXPECT_EQ(statusTextOf("HTTP/1.1 200 OK"), "");  // no CR LF
  EXPECT_EQ(statusTextOf("HTTP/1.1\r\n"), "");
  EXPECT_EQ(statusTextOf(""), "");
}

TEST(PromisedBodyLength, Table) {
  // Both a legal length and the ceiling: 18446744073709551615 is exactly this value, and the row
  // of nines, too big for 64 bits, must stop here instead of wrapping round to a small length.
  constexpr std::uint64_t largest = UINT64_MAX;
  const struct {
    std::string_view block;
    // The same numbers as for requestVerb: 2 is HEAD, whose answer has no body, so its
    // Content-Length of 10 promises nothing.
    int method;
    // No value and 0 are different answers: "CONTENT-LENGTH: \t0" promises an empty body, while
    // std::nullopt says the header block gives no length to hold the body to.
    std::optional<std::uint64_t> expected;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", 0, 1000},
      {"HTTP/1.1 200 OK\r\ncontent-length:7\r\n\r\n", 1, 7},
      {"HTTP/1.1 200 OK\r\nCONTENT-LENGTH: \t0 \r\n", 0, 0},
      {"HTTP/1.1 404 Not Found\r\nServer: x\r\nContent-Length: 12\r\n\r\n", 0, 12},
      // The first line counts; a second one is not read.
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 9\r\n\r\n", 0, 5},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", 0, largest},
      {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551615\r\n\r\n", 0, largest},
      // No promise: no line, no number, chunks, HEAD, and statuses without a body.
      {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length: 12a\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nTransfer-Encoding: chunked\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", 2, std::nullopt},
      {"HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 101 Switching\r\nContent-Length: 10\r\n\r\n", 0, std::nullopt},
      // A name only looks like one: X-Content-Length, or the text after a colon in the status line.
      {"HTTP/1.1 200 OK\r\nX-Content-Length: 10\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 Content-Length: 10\r\n\r\n", 0, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10", 0, 10},
      {"", 0, std::nullopt},
      {"HTTP/1.1", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(promisedBodyLength(c.block, c.method), c.expected) << c.block << " method " << c.method;
  }
}

TEST(ChunkedBody, TheLastCodingOfTransferEncodingIsChunked) {
  const struct {
    std::string_view block;
    int method;
    bool chunked;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", 0, true},
      {"HTTP/1.1 200 OK\r\ntransfer-encoding:CHUNKED\r\n\r\n", 1, true},
      {"HTTP/1.1 404 Not Found\r\nServer: x\r\nTransfer-Encoding: \t chunked \r\n\r\n", 0, true},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 0, true},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nTransfer-Encoding: chunked\r\n\r\n", 0, true},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked", 0, true},
      // Not in chunks: no such line, another coding last, a name that only looks like it.
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", 0, false},
      {"HTTP/1.1 200 OK\r\n\r\n", 0, false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", 0, false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n", 0, false},
      {"HTTP/1.1 200 OK\r\nX-Transfer-Encoding: chunked\r\n\r\n", 0, false},
      {"HTTP/1.1 200 Transfer-Encoding: chunked\r\n\r\n", 0, false},
      // No body at all: a HEAD answer and the statuses that never carry one.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", 2, false},
      {"HTTP/1.1 204 No Content\r\nTransfer-Encoding: chunked\r\n\r\n", 0, false},
      {"HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\n\r\n", 0, false},
      {"HTTP/1.1 100 Continue\r\nTransfer-Encoding: chunked\r\n\r\n", 0, false},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chunkedBody(c.block, c.method), c.chunked) << c.block << " method " << c.method;
  }
}

TEST(HttpStatusLine, OnlyAnHttpVersionAndAThreeDigitCodeOpenAReply) {
  const struct {
    std::string_view block;
    bool http;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", true},
      {"HTTP/1.0 404 Not Found\r\n\r\n", true},
      {"HTTP/1.1 204\r\n\r\n", true},
      {"HTTP/1.1 599 \r\n", true},
      {"HTTP/2.0 200 OK\r\n", true},
      {"HTTP/1.1 200 OK", true},
      // What WinHTTP under Wine passes as a status line: any line with two spaces.
      {"\x16\x03\x01garbage not http\r\n\r\n", false},
      {"HTTP/1.1 abc OK\r\n", false},
      {"HTTP/1.1 20 OK\r\n", false},
      {"HTTP/1.1 2000 OK\r\n", false},
      {"HTTP/1.1  200 OK\r\n", false},
      {"HTTP/1 200 OK\r\n", false},
      {"HTTP/.1 200 OK\r\n", false},
      {"HTTP/1. 200 OK\r\n", false},
      {"http/1.1 200 OK\r\n", false},
      {"ICY 200 OK\r\n", false},
      {" HTTP/1.1 200 OK\r\n", false},
      {"HTTP/1.1 200OK\r\n", false},
      {"HTTP/1.1", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(httpStatusLine(c.block), c.http) << c.block;
}

TEST(BodyTextOf, EndsBeforeTheFirstZeroByte) {
  // The explicit length 5 keeps the zero byte and "cd" in the string; built from the literal alone
  // it would already end at "ab", and the test would show nothing.
  EXPECT_EQ(bodyTextOf(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(bodyTextOf("abc"), "abc");
  // A zero byte in first place leaves no text at all, even though a byte follows it.
  EXPECT_EQ(bodyTextOf(std::string("\0x", 2)), "");
}

}  // namespace
