// A disappear time written on a 12-hour clock, read back: the text carries no AM/PM marker, so its hour
// names two moments twelve hours apart, and since a disappear time lies minutes ahead the one nearer to
// now is taken. The radar's time left and watch mode's "is it gone already" read it the same way.
#pragma once

#include <cstdint>
#include <cstdlib>

// The nearer to `now` of the two moments that `moment`, read as if the hour were on a 24-hour clock,
// can mean on a 12-hour one. Both count `unitsPerDay` units a day on the clock of the zone the text is
// written in. "12" is the first hour of either half of the day.
inline std::int64_t nearerTwelveHourMoment(std::int64_t moment, std::int64_t now, std::int64_t unitsPerDay) {
  const std::int64_t halfDay = unitsPerDay / 2;
  const std::int64_t ofDay = ((moment % unitsPerDay) + unitsPerDay) % unitsPerDay;
  if (ofDay >= halfDay) moment -= halfDay;
  const std::int64_t later = moment + halfDay;
  return std::llabs(later - now) < std::llabs(moment - now) ? later : moment;
}
