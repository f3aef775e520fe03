// formatExpiryTime: chooses the form by the value's length and hands the value to that form.
#include "app/results/expiryTime.h"

#include <cmath>

#include "text/text.h"
#include "time/localTime.h"
#include "time/scriptDate.h"
#include "time/secondsForm.h"

namespace {
constexpr std::size_t SecondsFormLength = 10;
}  // namespace

ExpiryForm expiryFormOf(std::string_view expiration) {
  return expiration.size() == SecondsFormLength ? ExpiryForm::Seconds : ExpiryForm::Script;
}

std::string formatExpiryTime(std::string_view expiration) {
  if (expiryFormOf(expiration) == ExpiryForm::Seconds) return secondsFormText(textToInteger(expiration));
  const double time = scriptTimeValue(expiration);
  const int offset = std::isnan(time) ? 0 : localOffsetMinutes(time);
  return rearrangeScriptDate(scriptDateText(time, offset));
}
