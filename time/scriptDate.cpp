// The script form, in our own code: a string read as a Date's setTime reads it (the language's
// ToNumber of a string, then TimeClip), the Date written as the engine's toString writes it
// ("Sat Jul 23 22:20:23 UTC+0800 2016"), and that text rearranged into "2016-7-23 22:20:23".
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "time/scriptDate.h"

#include "text/codePage.h"
#include "text/digits.h"
#include "text/text.h"
#include "time/calendarNames.h"
#include "time/civilTime.h"

namespace {

constexpr double LargestTime = 8.64e15;  // 100,000,000 days

// The language's white space and line terminators.
bool isScriptSpace(char16_t c) {
  switch (c) {
    case u'\t': case u'\v': case u'\f': case u' ': case u'\u00a0': case u'\ufeff':
    case u'\n': case u'\r': case u'\u2028': case u'\u2029':
    case u'\u1680': case u'\u202f': case u'\u205f': case u'\u3000':
      return true;
    default:
      return c >= u'\u2000' && c <= u'\u200a';
  }
}

// "0x" and one or more hexadecimal digits; no sign.
double hexLiteral(std::u16string_view s) {
  if (s.size() < 3) return NAN;
  double value = 0;
  for (char16_t c : s.substr(2)) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return NAN;
    value = value * 16 + digit;  // exact up to 2^53, far beyond any valid time
  }
  return value;
}

// Digits with an optional point and an optional exponent, at least one digit before the exponent.
bool isDecimalLiteral(std::u16string_view s) {
  std::size_t at = 0;
  std::size_t digits = 0;
  while (at < s.size() && isDecimalDigit(s[at])) ++at, ++digits;
  if (at < s.size() && s[at] == u'.') {
    ++at;
    while (at < s.size() && isDecimalDigit(s[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < s.size() && (s[at] == u'e' || s[at] == u'E')) {
    ++at;
    if (at < s.size() && (s[at] == u'+' || s[at] == u'-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < s.size() && isDecimalDigit(s[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return at == s.size();
}

// The decimal exponent of the leading digit of a decimal literal (1 for "5", 0 for "0.5"), for telling an
// overflow from an underflow. The exponent part saturates, so huge exponents stay in range.
long decimalMagnitude(std::string_view literal) {
  const std::size_t e = literal.find_first_of("eE");
  const std::string_view mantissa = literal.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t at = e + 1;
    const bool negative = at < literal.size() && literal[at] == '-';
    if (at < literal.size() && (literal[at] == '+' || literal[at] == '-')) ++at;
    for (; at < literal.size(); ++at) exponent = std::min(exponent * 10 + (literal[at] - '0'), 100000000L);
    if (negative) exponent = -exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t leading = mantissa.find_first_of("123456789");
  if (leading == std::string_view::npos) return -100000000L;  // zero
  const long position = leading < point ? static_cast<long>(point - leading) : -static_cast<long>(leading - point - 1);
  return position + exponent;
}

// Piece 2 of the Date text: an English month abbreviation becomes its number; anything else stays.
std::string monthNumberText(const std::string& piece) {
  const int month = monthNumberOf(piece);
  return month != 0 ? std::to_string(month) : piece;
}

}  // namespace

double scriptStringToNumber(std::u16string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isScriptSpace(text[first])) ++first;
  while (last > first && isScriptSpace(text[last - 1])) --last;
  std::u16string_view s = text.substr(first, last - first);
  if (s.empty()) return 0;
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) return hexLiteral(s);

  bool negative = false;
  if (s[0] == u'+' || s[0] == u'-') {
    negative = s[0] == u'-';
    s.remove_prefix(1);
  }
  if (s == u"Infinity") return negative ? -INFINITY : INFINITY;
  if (!isDecimalLiteral(s)) return NAN;
  const std::string ascii(s.begin(), s.end());  // only digits, '.', 'e', 'E', '+', '-' remain
  double value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);  // correctly rounded
  if (result.ec == std::errc::result_out_of_range) {
    value = decimalMagnitude(ascii) > 0 ? INFINITY : 0.0;  // from_chars leaves `value` alone then
  }
  return negative ? -value : value;
}

double scriptTimeValue(std::string_view text) {
  const double number = scriptStringToNumber(toUtf16(text));
  if (!std::isfinite(number) || std::fabs(number) > LargestTime) return NAN;
  return std::trunc(number) + 0.0;  // + 0.0 turns -0 into +0
}

std::string scriptDateText(double time, int offsetMinutes) {
  if (std::isnan(time)) return "NaN";
  const double local = time + offsetMinutes * MillisecondsPerMinute;
  const double days = std::floor(local / MillisecondsPerDay);
  const auto secondsInDay = static_cast<int>((local - days * MillisecondsPerDay) / 1000);
  const CivilTime date = civilFromDays(static_cast<std::int64_t>(days));

  const long long year = date.year > 0 ? date.year : 1 - date.year;
  const char* era = date.year > 0 ? "" : " B.C.";
  char zone[16] = "UTC";
  if (offsetMinutes != 0) {
    const int size = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(zone, sizeof zone, "UTC%c%02d%02d", offsetMinutes < 0 ? '-' : '+', size / 60, size % 60);
  }
  char text[80];
  std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d %s %lld%s", WeekdayNames[date.dayOfWeek].data(),
                MonthNames[date.month - 1].data(), date.day, secondsInDay / 3600, secondsInDay / 60 % 60, secondsInDay % 60,
                zone, year, era);
  return text;
}

std::string rearrangeScriptDate(std::string_view dateText) {
  const std::vector<std::string> pieces = splitText(dateText, " ");
  if (pieces.size() < 6) return {};
  return pieces[5] + "-" + monthNumberText(pieces[1]) + "-" + pieces[2] + " " + pieces[3];
}
