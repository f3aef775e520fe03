// A time zone as Windows describes it (TIME_ZONE_INFORMATION): a bias and a yearly daylight rule, the
// same rule applied to every year. zoneOffsetMinutes gives the offset of an instant under that rule.
#pragma once

// A yearly transition: the `week`-th (1..5, 5 the last) `dayOfWeek` (0 Sunday) of `month` (1..12) at the
// given wall-clock time; `year` not 0 makes it a one-time transition of that year only.
struct ZoneTransition {
  int year = 0;
  int month = 0;  // 0: no transition
  int dayOfWeek = 0;
  int week = 0;
  int hour = 0, minute = 0, second = 0;
};

// UTC = local time + bias; the standard or daylight bias is added in its season. Minutes.
struct ZoneRule {
  int bias = 0;
  int standardBias = 0;
  int daylightBias = 0;
  ZoneTransition standardDate;  // daylight time ends, given in daylight wall-clock time
  ZoneTransition daylightDate;  // daylight time begins, given in standard wall-clock time
};

// Offset east of UTC in minutes at `time` (milliseconds since 1970 UTC, finite).
int zoneOffsetMinutes(const ZoneRule& rule, double time);
