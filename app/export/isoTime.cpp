// ISO 8601 text of a moment, from the calendar arithmetic of time/civilTime.h.
#include "app/export/isoTime.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "time/civilTime.h"

namespace {

// `value` (0 or above) in at least `width` digits, zeros in front.
void appendDigits(std::string& text, std::int64_t value, int width) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = count; pad < width; ++pad) text.push_back('0');
  while (count > 0) text.push_back(digits[--count]);
}

// "yyyy-mm-ddThh:mm:ss" (a year outside 0 to 9999 as printf writes "%04lld": with its sign, in as
// many digits as it has). Written by hand: a saving writes one for every row, and the C library's
// formatting costs several times as much under Wine.
void appendDateTimeText(std::string& text, std::int64_t civilSeconds) {
  const CivilTime time = civilTimeFromSeconds(civilSeconds);
  if (time.year >= 0 && time.year <= 9999) {
    appendDigits(text, time.year, 4);
  } else {
    char year[24];
    std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(time.year));
    text.append(year);
  }
  const std::pair<char, int> fields[] = {
      {'-', time.month}, {'-', time.day}, {'T', time.hour}, {':', time.minute}, {':', time.second}};
  for (const auto& [separator, value] : fields) {
    text.push_back(separator);
    appendDigits(text, value, 2);
  }
}

}  // namespace

std::string isoZonedTimeText(std::int64_t utcSeconds, int offsetMinutes) {
  std::string text;
  text.reserve(32);
  appendDateTimeText(text, utcSeconds + std::int64_t{offsetMinutes} * 60);
  const int magnitude = std::abs(offsetMinutes);
  text.push_back(offsetMinutes < 0 ? '-' : '+');
  appendDigits(text, magnitude / 60, 2);
  text.push_back(':');
  appendDigits(text, magnitude % 60, 2);
  return text;
}

std::string isoUtcTimeText(std::int64_t utcSeconds) {
  std::string text;
  text.reserve(24);
  appendDateTimeText(text, utcSeconds);
  text.push_back('Z');
  return text;
}
