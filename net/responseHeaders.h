// scanResponseHeaders: the pass over the response header block that yields the cookies the response
// sets and the redirect location, and keeps a caller's cookie text up to date.
#pragma once

#include <string>

#include "net/messagePump.h"

// Rewrites every "Set-Cookie" (any letter case) in `responseHeaders` to that exact spelling, then goes
// through the lines: each Set-Cookie line adds its value to `returnedCookies` ("; " between values), and
// each line starting "Location: " (any case) sets `redirectLocation` to the rest of the line. When
// `cookies` is given it is merged with the returned cookies. `pump` runs once per line, so that
// the window messages pending on the calling thread are processed while the lines are examined.
void scanResponseHeaders(std::string& responseHeaders, std::string& returnedCookies, std::string& redirectLocation,
                         std::string* cookies, MessagePump pump = nullptr);
