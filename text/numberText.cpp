// Numbers read from and written as text: textToNumber, textToInteger, numberToText.
//
// All three are independent of the C locale and of the C library's printf and strtod, so that the
// Linux and the Windows builds give the same results to the byte.
#include <charconv>
#include <cmath>
#include <limits>

#include "text/digits.h"
#include "text/text.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The narrowed text with leading white space skipped.
std::string preparedText(std::string_view text) {
  std::string narrow = narrowFullWidth(text);
  std::size_t at = 0;
  while (at < narrow.size() && isSpace(narrow[at])) ++at;
  return narrow.substr(at);
}

// Length of the longest prefix of `s` (no sign) of the form digits [. digits] [e [sign] digits] with at
// least one mantissa digit; 0 when there is none.
std::size_t decimalPrefixLength(std::string_view s) {
  std::size_t at = 0, digits = 0;
  while (at < s.size() && isDecimalDigit(s[at])) ++at, ++digits;
  if (at < s.size() && s[at] == '.') {
    ++at;
    while (at < s.size() && isDecimalDigit(s[at])) ++at, ++digits;
  }
  if (digits == 0) return 0;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (e < s.size() && isDecimalDigit(s[e])) {
      while (e < s.size() && isDecimalDigit(s[e])) ++e;
      at = e;
    }
  }
  return at;
}

// from_chars reports a value too large or too small for a double as out of range; decide which by
// the decimal exponent of the first significant digit, as strtod would (infinity or zero).
double outOfRangeValue(std::string_view number) {
  long long leadExponent = 0;
  bool seenDigit = false, afterPoint = false;
  std::size_t at = 0;
  for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
    const char c = number[at];
    if (c == '.') {
      afterPoint = true;
    } else if (!seenDigit && c == '0') {
      if (afterPoint) --leadExponent;
    } else if (!seenDigit) {
      seenDigit = true;
      if (afterPoint) --leadExponent;
    } else if (!afterPoint) {
      ++leadExponent;
    }
  }
  if (!seenDigit) return 0.0;
  long long exponent = 0;
  if (at < number.size()) {
    ++at;
    bool negative = false;
    if (number[at] == '+' || number[at] == '-') negative = number[at++] == '-';
    for (; at < number.size(); ++at) {
      if (exponent < 100000) exponent = exponent * 10 + (number[at] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return leadExponent + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

double textToNumber(std::string_view text) {
  const std::string s = preparedText(text);
  std::string_view rest = s;
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  const std::size_t length = decimalPrefixLength(rest);
  if (length == 0) return 0.0;
  const std::string_view number = rest.substr(0, length);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) value = outOfRangeValue(number);
  return negative ? -value : value;
}

std::int32_t textToInteger(std::string_view text) {
  const std::string s = preparedText(text);
  std::size_t at = 0;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  std::uint32_t value = 0;
  for (; at < s.size() && isDecimalDigit(s[at]); ++at) value = value * 10u + static_cast<std::uint32_t>(s[at] - '0');
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::string numberToText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  constexpr int precision = 13;
  // The scientific form with 13 significant digits tells the decimal exponent after rounding.
  char buffer[64];
  auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(sci.ptr - buffer));
  const std::size_t e = scientific.find('e');
  int exponent = 0;
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(),
                  exponent);

  auto dropTrailingZeros = [](std::string digits) {
    if (digits.find('.') == std::string::npos) return digits;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits;
  };

  if (exponent < -4 || exponent >= precision) {
    std::string text = dropTrailingZeros(std::string(scientific.substr(0, e)));
    text += exponent < 0 ? "e-" : "e+";
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    text += std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    return text;
  }
  auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision - 1 - exponent);
  return dropTrailingZeros(std::string(buffer, static_cast<std::size_t>(fixed.ptr - buffer)));
}

bool isDecimalNumber(std::string_view text) {
  const auto isAsciiDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && isAsciiDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isAsciiDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && isAsciiDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return at == text.size();
}
