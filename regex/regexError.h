// A rejected pattern or a failed run, as a code plus the place in the pattern where the parser stopped.
#pragma once

enum class RegexErrorCode {
  None,
  UnmatchedParenthesis,  // a ")" without "(", or a "(" without ")"
  NothingToRepeat,       // a quantifier with no atom before it, or after an assertion or a quantifier
  QuantifierOutOfOrder,  // {n,m} with n > m
  RangeOutOfOrder,       // [z-a]
  UnterminatedClass,     // "[" without "]"
  TrailingBackslash,     // "\" at the end
  InvalidGroup,          // (?< (?i and every other "(?" form that is not (?: (?= (?!
  TooDeep,               // groups nested deeper than the parser allows
  TooLarge,              // more capture groups or nodes than the engine allows
  RunFailed,             // the matcher's backtrack memory passed its bound (not a syntax error)
};

struct RegexError {
  RegexErrorCode code = RegexErrorCode::None;
  int offset = 0;  // in the pattern: UTF-16 units from the engine, GBK bytes from RegexObject
};

const char* regexErrorText(RegexErrorCode code);
