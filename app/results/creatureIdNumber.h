// The numeric reading of creature IDs. A creature ID that is a decimal number names only the line
// whose ID field holds that same number: "7" is not found in "17", "007" is 7. Any other ID, and any
// line whose ID field is not a plain number, keeps the test of containment.
#pragma once

#include <optional>
#include <string_view>

// The digits of `text` without their leading zeros ("0" for a text of zeros alone) when `text` is one
// or more ASCII digits and nothing else; otherwise nothing. Two such numbers are equal when their
// digits are.
inline std::optional<std::string_view> decimalDigitsOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos ? text.substr(text.size() - 1) : text.substr(first);
}

// The number an ID field holds, read with the spaces and tabs around it dropped, or nothing when the
// field is not a plain decimal number.
inline std::optional<std::string_view> idFieldNumber(std::string_view field) {
  constexpr std::string_view Blanks = " \t";
  const std::size_t first = field.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = field.find_last_not_of(Blanks);
  return decimalDigitsOf(field.substr(first, last - first + 1));
}
