// The clock settings on Windows: LOCALE_ITIME and the date and time pictures of the user's default
// locale, and the time zone of GetTimeZoneInformation with its yearly daylight rule.
#include <windows.h>

#include <cwchar>

#include "time/localTime.h"
#include "time/systemTime.h"
#include "time/zoneRule.h"
#include "text/codePage.h"

namespace {

ZoneTransition transitionOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

bool userClockIs24Hour() {
  wchar_t value[4] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, value, 4);
  return std::wcstol(value, nullptr, 10) != 0;
}

int localOffsetMinutes(double time) {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
  const ZoneRule rule{static_cast<int>(zone.Bias), static_cast<int>(zone.StandardBias),
                      static_cast<int>(zone.DaylightBias), transitionOf(zone.StandardDate),
                      transitionOf(zone.DaylightDate)};
  return zoneOffsetMinutes(rule, time);
}

std::string localeDateTimeText(const CivilTime& time, bool twentyFourHourClock) {
  const SYSTEMTIME system = systemTimeOf(time);
  wchar_t date[50] = {};
  wchar_t clock[50] = {};
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &system, L"yyyy-M-dd ", date, 50) == 0) return {};
  if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &system, twentyFourHourClock ? L"HH:mm:ss" : L"hh:mm:ss", clock, 50) == 0) {
    return {};
  }
  return fromWide(date) + fromWide(clock);
}
