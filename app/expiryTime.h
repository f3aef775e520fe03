// formatExpiryTime: the "expiration_time" value of a record to the disappear-time cell text.
#pragma once

#include <string>
#include <string_view>

// A value of exactly 10 bytes is seconds since 1970 shown at +08:00 ("2016-7-23 22:20:23"); any other
// value is milliseconds shown in the local time zone. Empty text when no time can be made.
std::string formatExpiryTime(std::string_view expiration);
