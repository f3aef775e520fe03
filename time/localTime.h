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
