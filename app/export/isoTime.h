// Moments written as ISO 8601 (RFC 3339) text, for the files a save writes.
#pragma once

#include <cstdint>
#include <string>

// "2016-12-20T18:11:40+08:00": the calendar time at `offsetMinutes` east of UTC with that offset
// ("Z" is never used here, so that a reader sees the zone the list showed).
std::string isoZonedTimeText(std::int64_t utcSeconds, int offsetMinutes);

// "2016-12-20T10:11:40Z": the moment in UTC, as GPX and KML want it.
std::string isoUtcTimeText(std::int64_t utcSeconds);
