// The chain engine: patterns that are literals joined by lazy dot runs (Program::Chain), matched with
// one forward scan per run and no backtrack stack. The backtracker runs the same patterns when the
// chain engine is off, and must give the same matches. Entry points: ChainEngine::attempt and
// ChainEngine::collect.
//
// Both kinds of text have the whole engine: UTF-16 text finds a literal by scanning for the forms of
// its first unit, byte text by the literal's byte form (Program::ChainStep), sixteen bytes at a time.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "regex/regexProgram.h"
#include "regex/startSearch.h"

template <class Unit>
class ChainEngine {
 public:
  explicit ChainEngine(const Program& program);

  void startSubject(const Unit* text, std::size_t length);
  // One attempt at `start` (where the first literal is known to stand when `prefixKnown`); on true,
  // captures() holds the match and its groups.
  bool attempt(int start, bool prefixKnown);
  const int* captures() const { return captures_.data(); }
  // Every match over the subject (only the first unless `global`), appended to `captures` as
  // collectMatches gives them; `starts` finds where the first literal stands.
  void collect(const Unit* text, std::size_t length, bool global, StartSearch<Unit>& starts,
               std::vector<int>& captures);

 private:
  // Whether literal `literal` stands at `at`.
  bool literalAt(std::size_t literal, int at) const;
  // The first place at or after `from` where literal `literal` stands with no line terminator before
  // it, or -1; then `stop` is where the scan ended (the line terminator or the end of the text).
  int literalAfter(std::size_t literal, int from, int& stop) const;

  const Program& program_;
  const char16_t* fold_;  // canonical forms of all units
  const Unit* text_ = nullptr;
  int length_ = 0;
  std::vector<int> captures_;  // of the last attempt that matched
  // Per run, a range [from, to] of starting places known to make the whole attempt fail (from an
  // earlier attempt whose run began there and found the same end, or found none before a line end).
  std::vector<std::pair<int, int>> failures_;
};
