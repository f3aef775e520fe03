// readHttpDate: a date of an HTTP header field (Retry-After, Date) in seconds since 1970 UTC.
//
// A recipient takes all three forms a server may send: the preferred "Sun, 06 Nov 1994 08:49:37 GMT",
// the obsolete "Sunday, 06-Nov-94 08:49:37 GMT" and the C library's "Sun Nov  6 08:49:37 1994". The
// day name is not checked against the date; anything else out of place makes the text unreadable.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Seconds since 1970-01-01 00:00:00 UTC, or nothing when `text` is not an HTTP date. `nowYear` places
// a two-digit year: the year it names that is at most 50 years after `nowYear`.
std::optional<std::int64_t> readHttpDate(std::string_view text, std::int64_t nowYear);
