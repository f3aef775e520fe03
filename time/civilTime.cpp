// Calendar arithmetic: the days-from-civil and civil-from-days conversions over 400-year eras, exact in
// integers for every year the program can meet.
#include "time/civilTime.h"

namespace {
// Both conversions count years from 1 March, which puts the leap day last, and floorDiv rounds
// down, -1 / 86400 to -1, so that remainders stay nonnegative for earlier dates too.
// civilTimeFromSeconds splits off the whole days, then has civilFromDays date them.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;                                 // 0..399
  // Months count from March as 0 to February as 11; (153 * m + 2) / 5 is the days before each: 31
  // for April, 337 for February.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // from 1 March
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilTime civilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // The corrections take out leap days: the era's last day, 146096, gives year 399, where plain
  // division by 365 gives 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  CivilTime civil;
  civil.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  civil.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  civil.year = yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
  std::int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
  // The remainder keeps the sign: day -5 gives -1, which becomes 6, Saturday.
  if (weekday < 0) weekday += 7;
  civil.dayOfWeek = static_cast<int>(weekday);
  return civil;
}

CivilTime civilTimeFromSeconds(std::int64_t seconds) {
  const std::int64_t days = floorDiv(seconds, SecondsPerDay);
  const std::int64_t inDay = seconds - days * SecondsPerDay;
  CivilTime civil = civilFromDays(days);
  civil.hour = static_cast<int>(inDay / 3600);
  civil.minute = static_cast<int>(inDay / 60 % 60);
  civil.second = static_cast<int>(inDay % 60);
  return civil;
}

int daysInMonth(std::int64_t year, int month) {
  static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // `month` must be 1..12 as it indexes the table; readDateTime tests it first.
  return month == 2 && leap ? 29 : lengths[month - 1];
}
