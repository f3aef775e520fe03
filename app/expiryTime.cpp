// formatExpiryTime: chooses the form by the value's length and rearranges the script form's Date text
// ("Sat Jul 23 22:20:23 UTC+0800 2016") into "2016-7-23 22:20:23".
#include "app/expiryTime.h"

#include <cmath>

#include "app/localTime.h"
#include "text/text.h"

namespace {

constexpr std::size_t SecondsFormLength = 10;

// Piece 2 of the Date text: an English month abbreviation becomes its number; anything else stays.
std::string monthNumber(const std::string& piece) {
  static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int k = 0; k < 12; ++k) {
    if (piece == months[k]) return std::to_string(k + 1);
  }
  return piece;
}

}  // namespace

std::string rearrangeScriptDate(std::string_view dateText) {
  const std::vector<std::string> pieces = splitText(dateText, " ");
  if (pieces.size() < 6) return {};
  return pieces[5] + "-" + monthNumber(pieces[1]) + "-" + pieces[2] + " " + pieces[3];
}

std::string formatExpiryTime(std::string_view expiration) {
  if (expiration.size() == SecondsFormLength) return secondsFormText(textToInteger(expiration));
  const double time = scriptTimeValue(expiration);
  const int offset = std::isnan(time) ? 0 : localOffsetMinutes(time);
  return rearrangeScriptDate(scriptDateText(time, offset));
}
