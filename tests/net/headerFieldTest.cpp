// One header field by name: letter case, blanks, the first of two, names that only begin alike, and
// the status line.
#include "net/requestText.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
  const char* block;
  const char* name;
  const char* expected;
};

const FieldCase Cases[] = {
    {"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 120\r\n\r\n", "Retry-After", "120"},
    {"HTTP/1.1 503 Service Unavailable\r\nretry-after:120\r\n\r\n", "Retry-After", "120"},
    {"HTTP/1.1 503 x\r\nRETRY-AFTER: \t Mon, 21 Dec 2026 10:02:00 GMT \r\n", "Retry-After",
     "Mon, 21 Dec 2026 10:02:00 GMT"},
    {"HTTP/1.1 503 x\r\nRetry-After: 1\r\nRetry-After: 2\r\n\r\n", "Retry-After", "1"},
    {"HTTP/1.1 503 x\r\nRetry-After-Extra: 1\r\nX-Retry-After: 2\r\n\r\n", "Retry-After", ""},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", "Retry-After", ""},
    {"HTTP/1.1 200 OK\r\nRetry-After: 7", "Retry-After", "7"},
    {"HTTP/1.1 200 OK: Retry-After: 7\r\n", "Retry-After", ""},
    {"", "Retry-After", ""},
};

TEST(HeaderField, ValueByName) {
  for (const FieldCase& c : Cases) EXPECT_EQ(headerFieldValue(c.block, c.name), c.expected) << c.block;
}

}  // namespace
