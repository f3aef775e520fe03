// The machine's clock settings that the expiry time text depends on. Windows reads the user's locale
// and time zone; the native build reads the C library's locale and TZ.
#pragma once

#include <string>

#include "time/civilTime.h"

// LOCALE_ITIME of the user's default locale is not 0: a 24-hour clock.
bool userClockIs24Hour();

// The local time zone's offset east of UTC, in minutes, at the instant `time` (milliseconds since 1970
// UTC, a finite integer), daylight saving time included.
int localOffsetMinutes(double time);

// `time` through the national-language date and time functions of the user's default locale with the
// pictures "yyyy-M-dd " and "HH:mm:ss" or "hh:mm:ss"; the native build uses pictureDateTimeText.
std::string localeDateTimeText(const CivilTime& time, bool twentyFourHourClock);

// One pass over many times, such as the rows of one scan. While a pass lives, the settings behind the
// three functions above are read once, by the first call that needs each, instead of by every call
// (under Wine the time zone alone costs some 5 microseconds a reading): the 24-hour setting, the time
// zone, whether the locale writes the time pictures as their plain digits (it is asked once, for a
// few times of day), and the date text of each day already written. Every result is the one the
// settings read at the pass's start give; a change of the settings during a pass is seen from the
// next one on. Passes may nest: the outermost counts.
class LocalClockPass {
 public:
  LocalClockPass();
  ~LocalClockPass();
  LocalClockPass(const LocalClockPass&) = delete;
  LocalClockPass& operator=(const LocalClockPass&) = delete;
};
