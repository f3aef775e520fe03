// retryAfterMilliseconds: the wait that a reply's Retry-After header field asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The field's value without blanks around it (as headerFieldValue gives it), either whole seconds
// ("120") or an HTTP date, as milliseconds from `nowUnixMs` (milliseconds since 1970 UTC); a date in
// the past asks for no wait. Nothing when the value is neither (or empty).
std::optional<std::int64_t> retryAfterMilliseconds(std::string_view text, std::int64_t nowUnixMs);
