// The three HTTP date forms, read field by field over one small cursor.
#include "time/httpDate.h"

#include <array>

#include "time/civilTime.h"

namespace {

constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> DayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> LongDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                          "Friday", "Saturday", "Sunday"};

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }

  bool take(std::string_view literal) {
    if (text_.substr(at_, literal.size()) != literal) return false;
    at_ += literal.size();
    return true;
  }

  // One of `names`, as its index.
  template <std::size_t N>
  std::optional<int> takeName(const std::array<std::string_view, N>& names) {
    for (std::size_t index = 0; index < N; ++index) {
      if (take(names[index])) return static_cast<int>(index);
    }
    return std::nullopt;
  }

  // Exactly `digits` decimal digits.
  std::optional<int> takeNumber(int digits) {
    int value = 0;
    for (int count = 0; count < digits; ++count) {
      if (at_ == text_.size() || text_[at_] < '0' || text_[at_] > '9') return std::nullopt;
      value = value * 10 + (text_[at_++] - '0');
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

struct Fields {
  std::int64_t year;
  int month;  // 1..12
  int day, hour, minute, second;
};

// "HH:MM:SS" into `fields`.
bool takeTimeOfDay(Cursor& cursor, Fields& fields) {
  const auto hour = cursor.takeNumber(2);
  if (!hour || !cursor.take(":")) return false;
  const auto minute = cursor.takeNumber(2);
  if (!minute || !cursor.take(":")) return false;
  const auto second = cursor.takeNumber(2);
  if (!second) return false;
  fields.hour = *hour;
  fields.minute = *minute;
  fields.second = *second;
  return true;
}

bool takeMonth(Cursor& cursor, Fields& fields) {
  const auto month = cursor.takeName(MonthNames);
  if (!month) return false;
  fields.month = *month + 1;
  return true;
}

// After the day name: ", " DD SEP Mon SEP YEAR " " HH:MM:SS " GMT", with `yearDigits` digits of the
// year; the preferred form separates with spaces and four digits ("Sun, 06 Nov 1994 08:49:37 GMT"), the
// obsolete one with "-" and two ("Sunday, 06-Nov-94 08:49:37 GMT").
std::optional<Fields> readDayMonthYear(Cursor& cursor, std::string_view separator, int yearDigits) {
  Fields fields{};
  if (!cursor.take(", ")) return std::nullopt;
  const auto day = cursor.takeNumber(2);
  if (!day || !cursor.take(separator) || !takeMonth(cursor, fields) || !cursor.take(separator)) return std::nullopt;
  const auto year = cursor.takeNumber(yearDigits);
  if (!year || !cursor.take(" ") || !takeTimeOfDay(cursor, fields) || !cursor.take(" GMT")) return std::nullopt;
  fields.day = *day;
  fields.year = *year;
  return fields;
}

std::optional<Fields> readObsolete(Cursor& cursor, std::int64_t nowYear) {
  std::optional<Fields> fields = readDayMonthYear(cursor, "-", 2);
  if (!fields) return std::nullopt;
  // The year with these last two digits that lies no more than 50 years after nowYear.
  std::int64_t full = nowYear - nowYear % 100 + fields->year;
  if (full > nowYear + 50) full -= 100;
  fields->year = full;
  return fields;
}

// "Sun Nov  6 08:49:37 1994", after the day name: a one-digit day is led by a space.
std::optional<Fields> readAsctime(Cursor& cursor) {
  Fields fields{};
  if (!cursor.take(" ") || !takeMonth(cursor, fields) || !cursor.take(" ")) return std::nullopt;
  std::optional<int> day;
  if (cursor.take(" ")) {
    day = cursor.takeNumber(1);
  } else {
    day = cursor.takeNumber(2);
  }
  if (!day || !cursor.take(" ") || !takeTimeOfDay(cursor, fields) || !cursor.take(" ")) return std::nullopt;
  const auto year = cursor.takeNumber(4);
  if (!year) return std::nullopt;
  fields.day = *day;
  fields.year = *year;
  return fields;
}

}  // namespace

std::optional<std::int64_t> readHttpDate(std::string_view text, std::int64_t nowYear) {
  Cursor cursor(text);
  std::optional<Fields> fields;
  // The long day names first: "Sunday" also starts with "Sun".
  if (cursor.takeName(LongDayNames)) {
    fields = readObsolete(cursor, nowYear);
  } else if (cursor.takeName(DayNames)) {
    Cursor preferred = cursor;
    fields = readDayMonthYear(preferred, " ", 4);
    cursor = fields ? preferred : cursor;
    if (!fields) fields = readAsctime(cursor);
  }
  if (!fields || !cursor.atEnd()) return std::nullopt;
  const Fields& f = *fields;
  if (f.day < 1 || f.day > daysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 60) {
    return std::nullopt;
  }
  // A leap second counts as the first second of the next minute.
  return daysFromCivil(f.year, f.month, f.day) * SecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second;
}
