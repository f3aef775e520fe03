// The texts a request is made of and the texts read back from a response, apart from the WinHTTP calls
// that carry them: the verb, the time-out, the proxy name, the request header block, the status text,
// a header field's value, the body length the response promises, whether the body comes in chunks,
// whether the reply is HTTP at all, and the body text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 0 "GET", 1 "POST", 2 "HEAD", 3 "PUT"; any other value "GET".
std::string_view requestVerb(int method);

// The time-out of each network phase in milliseconds: `timeoutSeconds` × 1000 when above 0, else 30,000.
int timeoutMilliseconds(int timeoutSeconds);

// The proxy name of the session: `proxy` unchanged for an HTTPS URL, "http=" + `proxy` for HTTP.
std::string proxyName(std::string_view proxy, bool secure);

// `extraHeaders` (with CR LF when not empty), then each default line whose probe text the block does not
// hold yet, then the Cookie line when `cookies` is given, not empty, and no "Cookie: " is in the block.
std::string requestHeaderBlock(std::string_view extraHeaders, const std::string* cookies);

// The status code and reason: the text from byte 10 of the header block up to the first CR LF from there.
std::string statusTextOf(std::string_view headerBlock);

// The value of the first line "NAME: value" of the response header block after its status line, the
// name compared without ASCII letter case, blanks around the name and the value dropped. Empty text
// when no line has that name.
std::string headerFieldValue(std::string_view headerBlock, std::string_view name);

// The number of body bytes that the response header block promises, when it promises one: the value of
// its first Content-Length line (letters in either case). Nothing when there is no such line or its value
// is no number, when a Transfer-Encoding line says the body comes in chunks instead, for the answer to a
// HEAD request (`method` 2) and for the statuses that never carry a body (1xx, 204, 304). A number too
// large for 64 bits gives the largest value.
std::optional<std::uint64_t> promisedBodyLength(std::string_view headerBlock, int method);

// True when the response has a body and its Transfer-Encoding line says the body comes in chunks: its
// last coding is "chunked" (letters in either case). Such a body ends with its last chunk, never with the
// connection. A HEAD answer (`method` 2) and the statuses that never carry a body have none.
bool chunkedBody(std::string_view headerBlock, int method);

// True when the header block opens with an HTTP status line: "HTTP/", a version of digits with one
// point, a space and a three-digit status code, then a space or the end of the line. (Some WinHTTPs take
// any line with two spaces for one.)
bool httpStatusLine(std::string_view headerBlock);

// The body bytes up to the first zero byte, taken as GBK text (a view into `bodyBytes`).
std::string_view bodyTextOf(std::string_view bodyBytes);
