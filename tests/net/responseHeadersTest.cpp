// scanResponseHeaders: returned cookies, redirect location, the header rewrite and the cookie store.
#include "net/responseHeaders.h"

#include <gtest/gtest.h>

namespace {

// Runs scanResponseHeaders over literal header blocks and checks what it writes. Each call of scan
// starts from a fresh Scan whose preset values show which outputs were touched: "stale" must be
// replaced even when no cookie came, while "untouched" must survive unless a location is found. A
// cookie text belongs to the test and is carried from one scan to the next.
struct Scan {
  std::string headers;
  std::string returned = "stale";
  std::string location = "untouched";
};

// Takes the headers by value because the scan rewrites them in place; without a cookie text, null
// is passed and nothing is merged.
Scan scan(std::string headers, std::string* cookies = nullptr) {
  Scan s{std::move(headers)};
  scanResponseHeaders(s.headers, s.returned, s.location, cookies);
  return s;
}

// The location probe includes one blank after the colon: "LOCATION:  /b " keeps its second blank,
// and "Location:/nospace" is not found. A cookie needs no blank there, and its value is cut at the
// semicolon and trimmed.
TEST(ScanResponseHeaders, ReturnedCookiesAndLocation) {
  const struct {
    const char* headers;
    const char* returned;
    const char* location;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: SID=x; path=/; HttpOnly\r\nSet-Cookie: lang=zh\r\n\r\n", "SID=x; lang=zh",
       "untouched"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=2\r\n\r\n", "a=1; b=2", "untouched"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie:   theme=dark   \r\n\r\n", "theme=dark", "untouched"},
      {"HTTP/1.1 200 OK\r\nSET-COOKIE:x=1;\r\n", "x=1", "untouched"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", "", "untouched"},
      {"HTTP/1.1 302 Found\r\nLocation: /login\r\n\r\n", "", "/login"},
      {"HTTP/1.1 302 Found\r\nlocation: /x\r\n\r\n", "", "/x"},
      {"HTTP/1.1 302 Found\r\nLocation: /a\r\nLOCATION:  /b \r\n\r\n", "", " /b "},  // the last one, untrimmed
      {"HTTP/1.1 302 Found\r\nLocation:/nospace\r\nContent-Location: /c\r\n\r\n", "", "untouched"},
  };
  for (const auto& c : cases) {
    const Scan s = scan(c.headers);
    EXPECT_EQ(s.returned, c.returned) << c.headers;
    EXPECT_EQ(s.location, c.location) << c.headers;
  }
}

TEST(ScanResponseHeaders, SetCookieIsRewrittenInOneSpelling) {
  const Scan s = scan("HTTP/1.1 200 OK\r\nset-COOKIE: a=1\r\nX: set-cookie\r\n\r\n");
  // The spelling is replaced wherever the text occurs, even inside the value of another header
  // such as X.
  EXPECT_EQ(s.headers, "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nX: Set-Cookie\r\n\r\n");
}

TEST(ScanResponseHeaders, GivenCookiesFollowTheResponse) {
  std::string cookies = "a=1; SID=old";
  Scan s = scan("HTTP/1.1 200 OK\r\nSet-Cookie: SID=new; path=/\r\nSet-Cookie: b = 2\r\n\r\n", &cookies);
  // The response's cookies go first in their order, then the old ones it did not name: SID is
  // replaced, b is added, a stays last.
  EXPECT_EQ(cookies, "SID=new; b=2; a=1");
  EXPECT_EQ(s.returned, "SID=new;b=2");  // without its spaces once merged

  s = scan("HTTP/1.1 200 OK\r\nSet-Cookie: a=deleted; expires=Thu, 01 Jan 1970 00:00:00 GMT\r\n\r\n", &cookies);
  // The value "deleted" removes the cookie from the text instead of being stored.
  EXPECT_EQ(cookies, "SID=new; b=2");

  s = scan("HTTP/1.1 200 OK\r\n\r\n", &cookies);
  EXPECT_EQ(cookies, "SID=new; b=2");
  EXPECT_EQ(s.returned, "");
}

// A global, because the callback takes no arguments; it is set back to 0 before each row.
int Pumped = 0;
void countPump() { ++Pumped; }

TEST(ScanResponseHeaders, PumpsOncePerLine) {
  const struct {
    const char* headers;
    int lines;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nContent-Type: text/html\r\n\r\n", 4},  // the empty line counts
      {"HTTP/1.1 204 No Content\r\n", 1},
      {"", 0},
  };
  for (const auto& c : cases) {
    Pumped = 0;
    std::string headers = c.headers, returned, location;
    scanResponseHeaders(headers, returned, location, nullptr, countPump);
    EXPECT_EQ(Pumped, c.lines) << c.headers;
  }
}

}  // namespace
