// Time left: the cell's text read back, the zone's clock, the difference, and its words.
#include "app/radar/timeLeft.h"

#include <cmath>

#include "time/civilTime.h"
#include "time/dateTimeReader.h"
#include "time/localTime.h"
#include "time/secondsForm.h"

namespace {

// Days from 30 December 1899 (day 0 of an OLE Automation date) to 1 January 1970.
constexpr std::int64_t OleDaysBefore1970 = 25569;
constexpr std::int64_t HalfDaySeconds = SecondsPerDay / 2;

// The seconds since 1970-01-01 00:00:00 of the calendar moment an OLE Automation date names. Before
// the epoch the whole days count backwards and the time of day forwards.
std::int64_t civilSecondsOf(double oleDate) {
  const double wholeDays = std::trunc(oleDate);
  const double timeOfDay = std::fabs(oleDate - wholeDays);
  return (static_cast<std::int64_t>(wholeDays) - OleDaysBefore1970) * SecondsPerDay +
         static_cast<std::int64_t>(std::llround(timeOfDay * static_cast<double>(SecondsPerDay)));
}

std::string count(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::optional<std::int64_t> secondsLeft(std::string_view disappearText, int offsetMinutes, bool twelveHourClock,
                                        std::int64_t nowSeconds) {
  if (disappearText.empty()) return std::nullopt;
  return secondsLeftOfReading(readDateTime(disappearText), offsetMinutes, twelveHourClock, nowSeconds);
}

std::optional<std::int64_t> secondsLeftOfReading(double oleDate, int offsetMinutes, bool twelveHourClock,
                                                 std::int64_t nowSeconds) {
  if (oleDate == EarliestDateTime) return std::nullopt;
  // Both moments as calendar seconds of the text's zone.
  const std::int64_t now = nowSeconds + std::int64_t{offsetMinutes} * 60;
  std::int64_t moment = civilSecondsOf(oleDate);
  if (twelveHourClock) {
    // The clock writes 12 for the hour 0 and for 12: the hour within its half of the day.
    const std::int64_t ofDay = ((moment % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    if (ofDay >= HalfDaySeconds) moment -= HalfDaySeconds;
    const std::int64_t later = moment + HalfDaySeconds;
    if (std::llabs(later - now) < std::llabs(moment - now)) moment = later;
  }
  return moment - now;
}

std::optional<std::int64_t> secondsLeftOfCell(std::string_view disappearText, ExpiryForm form,
                                              std::int64_t nowSeconds) {
  if (disappearText.empty()) return secondsLeftOfMoment({EarliestDateTime, form}, nowSeconds);
  return secondsLeftOfMoment(readDisappearMoment(disappearText, form), nowSeconds);
}

std::optional<std::int64_t> secondsLeftOfMoment(const DisappearMoment& moment, std::int64_t nowSeconds) {
  return secondsLeftOfMoment(moment, timeLeftClockAt(nowSeconds));
}

TimeLeftClock timeLeftClockAt(std::int64_t nowSeconds) {
  return {nowSeconds, !userClockIs24Hour(), localOffsetMinutes(static_cast<double>(nowSeconds) * 1000)};
}

std::optional<std::int64_t> secondsLeftOfMoment(const DisappearMoment& moment, const TimeLeftClock& clock) {
  if (moment.form == ExpiryForm::Seconds) {
    return secondsLeftOfReading(moment.reading, SecondsFormOffsetMinutes, clock.twelveHourClock, clock.nowSeconds);
  }
  return secondsLeftOfReading(moment.reading, clock.localOffsetMinutes, false, clock.nowSeconds);
}

std::string timeLeftText(std::optional<std::int64_t> secondsLeft) {
  if (secondsLeft && *secondsLeft > 0) return "还剩 " + timeLeftValueText(secondsLeft);
  return timeLeftValueText(secondsLeft);
}

std::string timeLeftValueText(std::optional<std::int64_t> secondsLeft) {
  if (!secondsLeft) return {};
  const std::int64_t left = *secondsLeft;
  if (left <= 0) return "已消失";
  if (left < 60) return count(left) + "秒";
  if (left < 3600) return count(left / 60) + "分" + count(left % 60) + "秒";
  if (left < SecondsPerDay) return count(left / 3600) + "小时" + count(left % 3600 / 60) + "分";
  return count(left / SecondsPerDay) + "天" + count(left % SecondsPerDay / 3600) + "小时";
}
