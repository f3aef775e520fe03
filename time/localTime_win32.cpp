// The clock settings on Windows: LOCALE_ITIME and the date and time pictures of the user's default
// locale, and the time zone of GetTimeZoneInformation with its yearly daylight rule; within a
// LocalClockPass each read once.
#include <windows.h>

#include <array>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <unordered_map>

#include "text/codePage.h"
#include "text/passDepth.h"
#include "time/localTime.h"
#include "time/secondsForm.h"
#include "time/systemTime.h"
#include "time/zoneRule.h"

namespace {

ZoneTransition transitionOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// The settings read by the outermost LocalClockPass so far; each is read at its first use in the pass.
struct PassSettings {
  std::optional<bool> twentyFourHour;
  std::optional<std::optional<ZoneRule>> zone;  // read; and known (TIME_ZONE_ID_INVALID gives none)
  std::optional<bool> plainTimePictures;
  // The date picture's text for each day already written, by year, month and day; empty when
  // GetDateFormatW refused the day.
  std::unordered_map<std::int64_t, std::optional<std::string>> dates;
};
PassDepth ClockPasses;
PassSettings Pass;

bool readClockIs24Hour() {
  wchar_t value[4] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, value, 4);
  return std::wcstol(value, nullptr, 10) != 0;
}

std::optional<ZoneRule> readZoneRule() {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return std::nullopt;
  return ZoneRule{static_cast<int>(zone.Bias), static_cast<int>(zone.StandardBias), static_cast<int>(zone.DaylightBias),
                  transitionOf(zone.StandardDate), transitionOf(zone.DaylightDate)};
}

const wchar_t* timePicture(bool twentyFourHourClock) { return twentyFourHourClock ? L"HH:mm:ss" : L"hh:mm:ss"; }

std::optional<std::string> systemDateText(const SYSTEMTIME& system) {
  wchar_t date[50] = {};
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &system, L"yyyy-M-dd ", date, 50) == 0) return std::nullopt;
  return fromWide(date);
}

std::optional<std::string> systemTimeText(const SYSTEMTIME& system, bool twentyFourHourClock) {
  wchar_t clock[50] = {};
  if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &system, timePicture(twentyFourHourClock), clock, 50) == 0) {
    return std::nullopt;
  }
  return fromWide(clock);
}

// Whether the locale writes both time pictures as pictureTimeText does, asked for times of day that
// show every difference a locale could make (leading zeros, noon and midnight on a 12-hour clock).
bool timePicturesArePlainDigits() {
  for (const bool twentyFour : {true, false}) {
    for (const auto& [hour, minute, second] : {std::array{0, 0, 0}, std::array{1, 2, 3}, std::array{11, 59, 59},
                                               std::array{12, 0, 0}, std::array{13, 45, 6}, std::array{23, 59, 59}}) {
      CivilTime time;
      time.year = 2016, time.month = 7, time.day = 23, time.dayOfWeek = 6;
      time.hour = hour, time.minute = minute, time.second = second;
      if (systemTimeText(systemTimeOf(time), twentyFour) != pictureTimeText(time, twentyFour)) return false;
    }
  }
  return true;
}

}  // namespace

bool userClockIs24Hour() {
  if (!ClockPasses.inPass()) return readClockIs24Hour();
  if (!Pass.twentyFourHour) Pass.twentyFourHour = readClockIs24Hour();
  return *Pass.twentyFourHour;
}

int localOffsetMinutes(double time) {
  std::optional<ZoneRule> read;
  if (!ClockPasses.inPass()) {
    read = readZoneRule();
  } else if (!Pass.zone) {
    Pass.zone = readZoneRule();
  }
  const std::optional<ZoneRule>& rule = !ClockPasses.inPass() ? read : *Pass.zone;
  return rule ? zoneOffsetMinutes(*rule, time) : 0;
}

std::string localeDateTimeText(const CivilTime& time, bool twentyFourHourClock) {
  const SYSTEMTIME system = systemTimeOf(time);
  if (!ClockPasses.inPass()) {
    const std::optional<std::string> date = systemDateText(system);
    if (!date) return {};
    const std::optional<std::string> clock = systemTimeText(system, twentyFourHourClock);
    return clock ? *date + *clock : std::string();
  }
  const std::int64_t day = (time.year * 16 + time.month) * 32 + time.day;
  auto date = Pass.dates.find(day);
  if (date == Pass.dates.end()) date = Pass.dates.emplace(day, systemDateText(system)).first;
  if (!date->second) return {};
  if (!Pass.plainTimePictures) Pass.plainTimePictures = timePicturesArePlainDigits();
  if (*Pass.plainTimePictures) return *date->second + pictureTimeText(time, twentyFourHourClock);
  const std::optional<std::string> clock = systemTimeText(system, twentyFourHourClock);
  return clock ? *date->second + *clock : std::string();
}

LocalClockPass::LocalClockPass() {
  if (ClockPasses.begin()) Pass = PassSettings();
}

LocalClockPass::~LocalClockPass() {
  if (ClockPasses.end()) Pass = PassSettings();
}
