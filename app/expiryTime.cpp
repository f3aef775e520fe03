// formatExpiryTime: chooses the form by the value's length and hands the value to that form.
#include "app/expiryTime.h"

#include <cmath>

#include "text/text.h"
#include "time/localTime.h"
#include "time/scriptDate.h"
#include "time/secondsForm.h"

namespace {
constexpr std::size_t SecondsFormLength = 10;
}  // namespace

std::string formatExpiryTime(std::string_view expiration) {
  if (expiration.size() == SecondsFormLength) return secondsFormText(textToInteger(expiration));
  const double time = scriptTimeValue(expiration);
  const int offset = std::isnan(time) ? 0 : localOffsetMinutes(time);
  return rearrangeScriptDate(scriptDateText(time, offset));
}
