// The seconds form: a 32-bit count of seconds after 1970-01-01 08:00:00 through the pictures
// "yyyy-M-dd " and "HH:mm:ss" / "hh:mm:ss". The machine's time zone plays no part.
#include <cstdio>

#include "time/secondsForm.h"

#include "time/localTime.h"

namespace {
constexpr std::int64_t BaseSeconds = SecondsFormOffsetMinutes * 60;  // 1970-01-01 08:00:00
}  // namespace

std::string pictureDateTimeText(const CivilTime& time, bool twentyFourHourClock) {
  char date[40];
  std::snprintf(date, sizeof date, "%04lld-%d-%02d ", static_cast<long long>(time.year), time.month, time.day);
  return date + pictureTimeText(time, twentyFourHourClock);
}

std::string pictureTimeText(const CivilTime& time, bool twentyFourHourClock) {
  const int hour = twentyFourHourClock ? time.hour : (time.hour % 12 == 0 ? 12 : time.hour % 12);
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, time.minute, time.second);
  return text;
}

std::string secondsFormText(std::int32_t seconds) {
  return localeDateTimeText(civilTimeFromSeconds(BaseSeconds + seconds), userClockIs24Hour());
}
