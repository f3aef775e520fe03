// The UTF-16 units written as hexadecimal, four digits a unit ("00410042" reads as "AB"; "-" is the
// empty text): how the differential harness and the benchmark hand patterns and subjects to our
// programs, so that any unit crosses a command line unchanged.
#pragma once

#include <cstddef>
#include <string>

inline std::u16string unitsFromHex(const std::string& hex) {
  std::u16string out;
  if (hex == "-") return out;
  for (std::size_t k = 0; k + 4 <= hex.size(); k += 4)
    out.push_back(static_cast<char16_t>(std::stoul(hex.substr(k, 4), nullptr, 16)));
  return out;
}
