// The coordinate pair: the text made narrow, cut into two numbers at the space between them, each
// checked for its form and its range.
#include "text/coordinatePair.h"

#include "text/digits.h"
#include "text/text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSeparator(char c) { return c == ',' || c == ';'; }

// A sign, digits with at most one point, and at least one digit. `whole` tells whether it has no point.
bool isPlainDecimal(std::string_view number, bool& whole) {
  std::size_t at = 0;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
  std::size_t digits = 0;
  bool point = false;
  for (; at < number.size(); ++at) {
    if (isDecimalDigit(number[at])) {
      ++digits;
    } else if (number[at] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  whole = !point;
  return digits > 0;
}

bool within(double value, double bound) { return value >= -bound && value <= bound; }

}  // namespace

std::optional<CoordinatePairText> readCoordinatePair(std::string_view text) {
  if (text.size() > LongestCoordinatePairBytes) return std::nullopt;
  const std::string narrow = narrowFullWidth(text);
  const std::string_view all(narrow);
  std::size_t begin = 0;
  std::size_t end = all.size();
  while (begin < end && isBlank(all[begin])) ++begin;
  while (end > begin && isBlank(all[end - 1])) --end;

  // The first number runs up to the first blank or separator; the space between is blanks with at
  // most one separator among them; the second number is all the rest.
  std::size_t firstEnd = begin;
  while (firstEnd < end && !isBlank(all[firstEnd]) && !isSeparator(all[firstEnd])) ++firstEnd;
  std::size_t secondBegin = firstEnd;
  while (secondBegin < end && isBlank(all[secondBegin])) ++secondBegin;
  if (secondBegin < end && isSeparator(all[secondBegin])) {
    ++secondBegin;
    while (secondBegin < end && isBlank(all[secondBegin])) ++secondBegin;
  }
  if (secondBegin == firstEnd) return std::nullopt;

  const std::string_view latitude = all.substr(begin, firstEnd - begin);
  const std::string_view longitude = all.substr(secondBegin, end - secondBegin);
  bool latitudeWhole = false;
  bool longitudeWhole = false;
  if (!isPlainDecimal(latitude, latitudeWhole) || !isPlainDecimal(longitude, longitudeWhole)) return std::nullopt;
  if (latitudeWhole && longitudeWhole) return std::nullopt;
  if (!within(textToNumber(latitude), 90) || !within(textToNumber(longitude), 180)) return std::nullopt;
  return CoordinatePairText{std::string(latitude), std::string(longitude)};
}
