// GBK text helpers shared by every part of the program.
//
// Texts are GBK byte strings: a byte of 0x80 or above is the lead byte of a double-byte character and
// takes the next byte with it. Positions are 1-based byte positions; a search that finds nothing gives -1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 1-based byte position of the first occurrence of `sought` in `text` at or after `start`, or -1.
// A start below 1 means 1; a start beyond the end gives -1. With `ignoreCase`, ASCII letters compare
// without case. A match never starts on the second byte of a double-byte character.
int findText(std::string_view text, std::string_view sought, int start = 1, bool ignoreCase = false);

// The pieces of `text` between the occurrences of `separator`. The rest after the last separator is a
// piece only when it is not empty; an empty text gives no pieces.
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

// The value of the longest decimal floating-point prefix, after full-width forms are made narrow and
// leading white space is skipped; 0 when there is none.
double textToNumber(std::string_view text);

// True when `text` is a whole decimal number ("37.8", "-122.47", "+1e-3"): a sign, digits with at
// most one point, an optional exponent, nothing before or after.
bool isDecimalNumber(std::string_view text);

// An optional sign and decimal digits, after the same preparation, as a 32-bit integer that wraps
// modulo 2^32; 0 when there are no digits.
std::int32_t textToInteger(std::string_view text);

// `value` as "%.13g" writes it, with a three-digit exponent ("1e-005", "1.5e+020").
std::string numberToText(double value);

// `text` with the GBK full-width forms of printable ASCII made narrow and the ideographic space made a
// space. Double-byte characters are kept whole, so a second byte is never taken for a lead byte.
std::string narrowFullWidth(std::string_view text);
// Whether narrowFullWidth would change `text` at all: false for a text of single bytes (ASCII), which
// the readers of numbers and times then read where it stands instead of from a copy.
bool hasDoubleByteCharacters(std::string_view text);
