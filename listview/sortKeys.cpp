// Sort keys and sort values: made once per sort, compared many times inside the list-view control's sort.
#include "listview/sortKeys.h"

#include <cmath>
#include <utility>

#include "text/text.h"
#include "time/dateTimeReader.h"

namespace {

constexpr double LatestDateTime = 2958465.0;  // 31 December 9999

// A date-time as a day count that runs forward with the time of day also before 1899.
double linearDays(double dateTime) {
  const double limited = dateTime < EarliestDateTime ? EarliestDateTime
                         : dateTime > LatestDateTime ? LatestDateTime
                                                     : dateTime;
  if (limited >= 0) return limited;
  const double wholeDays = std::trunc(limited);
  return wholeDays - (limited - wholeDays);
}

int sign(double difference) { return difference > 0 ? 1 : difference < 0 ? -1 : 0; }

}  // namespace

int sortKindOrText(int kind) { return kind < TextOrder || kind > TenThousandthsOrder ? TextOrder : kind; }

std::string makeSortKey(int kind, std::string_view cellText) {
  switch (kind) {
    case NumberOrder:
      return numberToText(textToNumber(cellText));
    case TenThousandthsOrder:
      return numberToText(textToNumber(cellText) * 10000.0);
    default:
      return std::string(cellText);
  }
}

int compareDateTimes(double a, double b) { return sign(linearDays(a) - linearDays(b)); }

double sortValueOf(int kind, std::string_view key) {
  if (kind == DateTimeOrder) return linearDays(readDateTime(key));
  // Every 32-bit integer is exactly a double, so the values order as the integers do.
  return static_cast<double>(textToInteger(key));
}

int compareSortValues(bool ascending, double value1, double value2) {
  if (!ascending) std::swap(value1, value2);
  return sign(value1 - value2);
}

int compareKeysByValue(int kind, bool ascending, std::string_view key1, std::string_view key2) {
  return compareSortValues(ascending, sortValueOf(kind, key1), sortValueOf(kind, key2));
}
