// zoneOffsetMinutes: the offset of an instant under a Windows time-zone rule. The daylight season is
// found in the instant's own year (in local standard time); its start is a standard wall-clock time and
// its end a daylight wall-clock time, as TIME_ZONE_INFORMATION states them. A season that spans the new
// year (southern hemisphere) is the complement of the standard season.
#include "time/zoneRule.h"

#include <cmath>
#include <cstdint>

#include "time/civilTime.h"

namespace {

// Milliseconds from 1970 (as if the wall clock were UTC) of the transition in `year`; NaN when the
// transition does not happen that year.
double transitionWallTime(const ZoneTransition& t, std::int64_t year) {
  int day = 0;
  if (t.year != 0) {
    if (t.year != year) return NAN;
    day = t.week;  // an absolute date: wDay is the day of the month
  } else {
    const CivilTime first = civilFromDays(daysFromCivil(year, t.month, 1));
    day = 1 + (t.dayOfWeek - first.dayOfWeek + 7) % 7 + (t.week - 1) * 7;
    while (day > daysInMonth(year, t.month)) day -= 7;
  }
  return static_cast<double>(daysFromCivil(year, t.month, day)) * MillisecondsPerDay +
         ((t.hour * 60.0 + t.minute) * 60.0 + t.second) * 1000.0;
}

}  // namespace

int zoneOffsetMinutes(const ZoneRule& rule, double time) {
  const int standardOffset = -(rule.bias + rule.standardBias);
  const int daylightOffset = -(rule.bias + rule.daylightBias);
  if (rule.standardDate.month == 0 || rule.daylightDate.month == 0) return -rule.bias;

  const double standardLocal = time + standardOffset * MillisecondsPerMinute;
  const std::int64_t year = civilFromDays(static_cast<std::int64_t>(std::floor(standardLocal / MillisecondsPerDay))).year;
  const double daylightBegins = transitionWallTime(rule.daylightDate, year) - standardOffset * MillisecondsPerMinute;
  const double daylightEnds = transitionWallTime(rule.standardDate, year) - daylightOffset * MillisecondsPerMinute;
  if (std::isnan(daylightBegins) || std::isnan(daylightEnds)) return standardOffset;

  const bool daylight = daylightBegins < daylightEnds ? (daylightBegins <= time && time < daylightEnds)
                                                      : !(daylightEnds <= time && time < daylightBegins);
  return daylight ? daylightOffset : standardOffset;
}
