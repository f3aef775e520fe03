// ISO 8601 text of a moment, from the calendar arithmetic of time/civilTime.h.
#include "app/export/isoTime.h"

#include <cstdio>
#include <cstdlib>

#include "time/civilTime.h"

namespace {

std::string dateTimeText(std::int64_t civilSeconds) {
  const CivilTime time = civilTimeFromSeconds(civilSeconds);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d", static_cast<long long>(time.year), time.month,
                time.day, time.hour, time.minute, time.second);
  return text;
}

}  // namespace

std::string isoZonedTimeText(std::int64_t utcSeconds, int offsetMinutes) {
  std::string text = dateTimeText(utcSeconds + std::int64_t{offsetMinutes} * 60);
  const int magnitude = std::abs(offsetMinutes);
  char offset[16];
  std::snprintf(offset, sizeof offset, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text + offset;
}

std::string isoUtcTimeText(std::int64_t utcSeconds) { return dateTimeText(utcSeconds) + "Z"; }
