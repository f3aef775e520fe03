// Digit readers shared by every reader of numbers in the program (number text, the regular-expression
// parser, the script form of a time), for any character type: GBK bytes and UTF-16 units alike.
#pragma once

// True for the ASCII digits "0" to "9".
template <class Char>
constexpr bool isDecimalDigit(Char c) {
  return c >= Char('0') && c <= Char('9');
}

// The value 0..15 of an ASCII hexadecimal digit in either case, or -1.
template <class Char>
constexpr int hexDigitValue(Char c) {
  if (isDecimalDigit(c)) return static_cast<int>(c - Char('0'));
  if (c >= Char('a') && c <= Char('f')) return static_cast<int>(c - Char('a')) + 10;
  if (c >= Char('A') && c <= Char('F')) return static_cast<int>(c - Char('A')) + 10;
  return -1;
}
