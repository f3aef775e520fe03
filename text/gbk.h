// The program's rule for reading GBK text one character at a time: a byte of 0x80 or above is the lead
// byte of a double-byte character and takes the next byte with it; every other byte stands alone.
//
// This is the rule of findText and every helper that walks a text by characters. It is looser than the
// exact code page (which knows 0x80 as a character of its own and checks trail bytes): the regular-
// expression subject, which must map its UTF-16 units back to bytes, keeps the exact rule for itself.
#pragma once

#include <cstddef>
#include <string_view>

// True when `byte` starts a double-byte character.
constexpr bool isGbkLeadByte(unsigned char byte) { return byte >= 0x80; }
constexpr bool isGbkLeadByte(char byte) { return isGbkLeadByte(static_cast<unsigned char>(byte)); }

// The byte length of the character that starts at `at` (< text.size()): two for a lead byte with a byte
// after it, else one (a lead byte at the very end stands alone).
constexpr std::size_t gbkCharacterLength(std::string_view text, std::size_t at) {
  return isGbkLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}
