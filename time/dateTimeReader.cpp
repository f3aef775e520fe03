// The date-time reader: one pass over the narrowed text, field by field.
#include "time/dateTimeReader.h"

#include <cstdint>
#include <string>

#include "text/text.h"
#include "time/civilTime.h"

namespace {

// GBK unit characters.
constexpr std::string_view YearUnit = "年";
constexpr std::string_view MonthUnit = "月";
constexpr std::string_view DayUnit = "日";
constexpr std::string_view HourUnit = "时";
constexpr std::string_view MinuteUnit = "分";
constexpr std::string_view SecondUnit = "秒";

class FieldScanner {
 public:
  explicit FieldScanner(std::string_view text) : text_(text) {}

  // Up to `most` decimal digits; none read as 0.
  int digits(int most) {
    int value = 0;
    for (int taken = 0; taken < most && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++taken) {
      value = value * 10 + (text_[at_++] - '0');
    }
    return value;
  }

  // Skips one separator: one of the ASCII characters in `marks`, or the unit character.
  void skipSeparator(std::string_view marks, std::string_view unit) {
    if (at_ >= text_.size()) return;
    if (marks.find(text_[at_]) != std::string_view::npos) {
      ++at_;
    } else if (text_.substr(at_, unit.size()) == unit) {
      at_ += unit.size();
    }
  }

  // The text ends here, or goes on with the unit character.
  bool endsOr(std::string_view unit) const { return at_ == text_.size() || text_.substr(at_, unit.size()) == unit; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Days from 30 December 1899, the day 0 of OLE Automation dates, to the given date.
std::int64_t daysSinceOleEpoch(int year, int month, int day) {
  return daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30);
}

}  // namespace

double readDateTime(std::string_view text) {
  // A text of single bytes has nothing to narrow: it is read where it stands.
  std::string narrowed;
  if (hasDoubleByteCharacters(text)) narrowed = narrowFullWidth(text);
  FieldScanner scan(narrowed.empty() ? text : std::string_view(narrowed));
  constexpr std::string_view Marks = "-/.:";
  const int year = scan.digits(4);
  scan.skipSeparator(Marks, YearUnit);
  const int month = scan.digits(2);
  scan.skipSeparator(Marks, MonthUnit);
  const int day = scan.digits(2);
  scan.skipSeparator("-/.: ", DayUnit);
  const int hour = scan.digits(2);
  scan.skipSeparator(Marks, HourUnit);
  const int minute = scan.digits(2);
  scan.skipSeparator(Marks, MinuteUnit);
  const int second = scan.digits(2);
  if (!scan.endsOr(SecondUnit)) return EarliestDateTime;

  if (year < 100 || year > 9999 || month < 1 || month > 12) return EarliestDateTime;
  if (day < 1 || day > daysInMonth(year, month)) return EarliestDateTime;
  if (hour > 23 || minute > 59 || second > 59) return EarliestDateTime;

  const double days = static_cast<double>(daysSinceOleEpoch(year, month, day));
  const double timeOfDay = (hour * 3600 + minute * 60 + second) / static_cast<double>(SecondsPerDay);
  // Before the epoch the whole days count backward and the time of day forward: 29 December 1899
  // 06:00 is -1.25.
  return days < 0 ? days - timeOfDay : days + timeOfDay;
}
