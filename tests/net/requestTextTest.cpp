// The request and response texts of webRequest: verb, time-out, proxy name, header block, status text.
#include "net/requestText.h"

#include "defaultHeaderLines.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(RequestVerb, Table) {
  EXPECT_EQ(requestVerb(0), "GET");
  EXPECT_EQ(requestVerb(1), "POST");
  EXPECT_EQ(requestVerb(2), "HEAD");
  EXPECT_EQ(requestVerb(3), "PUT");
  EXPECT_EQ(requestVerb(4), "GET");
  EXPECT_EQ(requestVerb(7), "GET");
  EXPECT_EQ(requestVerb(-1), "GET");
}

TEST(TimeoutMilliseconds, Table) {
  EXPECT_EQ(timeoutMilliseconds(5), 5000);
  EXPECT_EQ(timeoutMilliseconds(1), 1000);
  EXPECT_EQ(timeoutMilliseconds(0), 30000);
  EXPECT_EQ(timeoutMilliseconds(-3), 30000);
  EXPECT_EQ(timeoutMilliseconds(INT_MAX / 1000), INT_MAX / 1000 * 1000);
  EXPECT_EQ(timeoutMilliseconds(INT_MAX), INT_MAX);  // no overflow
}

TEST(ProxyName, PlainHttpNamesTheScheme) {
  EXPECT_EQ(proxyName("127.0.0.1:8888", false), "http=127.0.0.1:8888");
  EXPECT_EQ(proxyName("127.0.0.1:8888", true), "127.0.0.1:8888");
}

TEST(RequestHeaderBlock, Table) {
  const std::string cookieText = "SID=x; lang=zh";
  const std::string noCookies;
  const struct {
    const char* extra;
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

TEST(StatusTextOf, Table) {
  EXPECT_EQ(statusTextOf("HTTP/1.1 200 OK\r\nServer: x\r\n\r\n"), "200 OK");
  EXPECT_EQ(statusTextOf("HTTP/1.1 404 Not Found\r\n"), "404 Not Found");
  EXPECT_EQ(statusTextOf("HTTP/1.1 204\r\n"), "204");
  EXPECT_EQ(statusTextOf("HTTP/1.1 200 OK"), "");  // no CR LF
  EXPECT_EQ(statusTextOf("HTTP/1.1\r\n"), "");
  EXPECT_EQ(statusTextOf(""), "");
}

TEST(BodyTextOf, EndsBeforeTheFirstZeroByte) {
  EXPECT_EQ(bodyTextOf(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(bodyTextOf("abc"), "abc");
  EXPECT_EQ(bodyTextOf(std::string("\0x", 2)), "");
}

}  // namespace
