// readCoordinatePair: a latitude and a longitude in one text, as people copy them from a map, a
// message or the program's own share message ("37.809297,-122.466856", "37.8093, -122.4669",
// "37.8093 -122.4669", "３７．８０９３，－１２２．４６６９").
//
// The text holds two plain decimal numbers (a sign, digits, at most one point; no exponent) and
// nothing else but the space between them and around them: white space (spaces, tabs, line breaks),
// a comma or a semicolon with white space on either side or none, full-width forms included. The first
// is the latitude, within -90 to 90 degrees, the second the longitude, within -180 to 180. Two whole
// numbers ("12,5") are not taken for a pair: that is more often one number written with a decimal
// comma. Anything else (one number, three, words, numbers out of range) is no pair.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest text that is looked at: two numbers with every digit a double itself can tell apart, and
// room to spare. A longer text is no pair.
inline constexpr std::size_t LongestCoordinatePairBytes = 160;

struct CoordinatePairText {
  // The numbers as the text writes them, in narrow characters ("37.8093", "-122.4669").
  std::string latitude;
  std::string longitude;
};

// The pair `text` (GBK) holds, or nothing.
std::optional<CoordinatePairText> readCoordinatePair(std::string_view text);
