// The clock settings in the native build: the C library's locale (LC_ALL, LC_TIME, LANG) and TZ;
// within a LocalClockPass the locale's clock is read once.
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cmath>
#include <cstring>

#include "text/passDepth.h"
#include "time/localTime.h"
#include "time/secondsForm.h"

namespace {

// The 24-hour setting as the outermost LocalClockPass read it, once. (TZ is read by the C library,
// which keeps what it read.)
PassDepth ClockPasses;
int PassTwentyFourHour = -1;  // not read yet

bool readClockIs24Hour() {
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return true;  // the "C" locale's "%H:%M:%S"
  const char* format = nl_langinfo_l(T_FMT, locale);
  const bool twentyFour =
      std::strstr(format, "%H") || std::strstr(format, "%T") || std::strstr(format, "%R") || std::strstr(format, "%k");
  freelocale(locale);
  return twentyFour;
}

}  // namespace

bool userClockIs24Hour() {
  if (!ClockPasses.inPass()) return readClockIs24Hour();
  if (PassTwentyFourHour < 0) PassTwentyFourHour = readClockIs24Hour() ? 1 : 0;
  return PassTwentyFourHour == 1;
}

LocalClockPass::LocalClockPass() {
  if (ClockPasses.begin()) PassTwentyFourHour = -1;
}

LocalClockPass::~LocalClockPass() { ClockPasses.end(); }

int localOffsetMinutes(double time) {
  const auto seconds = static_cast<time_t>(std::floor(time / 1000));
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string localeDateTimeText(const CivilTime& time, bool twentyFourHourClock) {
  return pictureDateTimeText(time, twentyFourHourClock);
}
