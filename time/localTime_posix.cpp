// The clock settings in the native build: the C library's locale (LC_ALL, LC_TIME, LANG) and TZ.
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cmath>
#include <cstring>

#include "time/localTime.h"
#include "time/secondsForm.h"

bool userClockIs24Hour() {
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return true;  // the "C" locale's "%H:%M:%S"
  const char* format = nl_langinfo_l(T_FMT, locale);
  const bool twentyFour = std::strstr(format, "%H") || std::strstr(format, "%T") || std::strstr(format, "%R") ||
                          std::strstr(format, "%k");
  freelocale(locale);
  return twentyFour;
}

int localOffsetMinutes(double time) {
  const auto seconds = static_cast<time_t>(std::floor(time / 1000));
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string localeDateTimeText(const CivilTime& time, bool twentyFourHourClock) {
  return pictureDateTimeText(time, twentyFourHourClock);
}
