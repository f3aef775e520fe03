// The syntax tree of one ECMAScript 3 pattern, as the parser (regexParse.cpp) builds it and the
// compiler (regexCompile.cpp) reads it. Nodes live in one vector and refer to each other by index.
#pragma once

#include <string_view>
#include <vector>

#include "regex/charSet.h"
#include "regex/regexError.h"

enum class NodeKind {
  Empty,    // matches the empty text
  Char,     // one unit
  Set,      // a class, an escape like \d, or "."
  Seq,      // children one after another
  Alt,      // children as alternatives, in order
  Group,    // a capture group (group > 0) or (?: ) (group 0)
  Look,     // (?= ) or, when negated, (?! )
  Backref,  // \n
  Assert,   // ^ $ \b \B
  Repeat,   // child with a quantifier
};

enum class AssertKind { LineStart, LineEnd, WordBoundary, NotWordBoundary };

inline constexpr int kUnbounded = -1;  // Repeat max for * + {n,}

struct Node {
  NodeKind kind = NodeKind::Empty;
  char16_t unit = 0;                       // Char
  int set = -1;                            // Set: index into Syntax::sets
  bool negated = false;                    // Set: the complement; Look: negative lookahead
  bool dot = false;                        // Set: this is "."
  int group = 0;                           // Group: capture number, 0 for (?: ); Backref: the number
  AssertKind assertion = AssertKind::LineStart;
  int min = 0, max = kUnbounded;           // Repeat
  bool greedy = true;                      // Repeat
  int firstGroup = 0, groupCount = 0;      // Repeat: the capture groups inside, cleared per iteration
  std::vector<int> children;               // Seq, Alt: several; Group, Look, Repeat: one
};

struct Syntax {
  std::vector<Node> nodes;
  std::vector<CharSet> sets;  // raw sets, before case closure and negation
  int root = -1;
  int groupCount = 0;         // capture groups, not counting the whole match
};

// Parses `pattern`; false with `error` set when it is not an ES3 pattern (with the browsers' leniency).
bool parseRegex(std::u16string_view pattern, Syntax& out, RegexError& error);
