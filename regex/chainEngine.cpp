// ChainEngine: one attempt as a forward scan per run, the literal scans of each kind of text, and the
// collection of every match.
#include "regex/chainEngine.h"

#include <algorithm>

#include "regex/caseTable.h"
#include "regex/unitScan.h"

template <class Unit>
ChainEngine<Unit>::ChainEngine(const Program& program)
    : program_(program),
      fold_(canonicalTable()),
      captures_(static_cast<std::size_t>(2 * (program.groupCount + 1)), -1) {}

template <class Unit>
void ChainEngine<Unit>::startSubject(const Unit* text, std::size_t length) {
  text_ = text;
  length_ = static_cast<int>(length);
  failures_.assign(program_.chain.runGroups.size(), {1, 0});
}

// UTF-16 text: the units compared, or their canonical forms under IgnoreCase.
template <>
bool ChainEngine<char16_t>::literalAt(std::size_t literal, int at) const {
  const std::u16string& units = program_.chain.literals[literal];
  const auto n = static_cast<int>(units.size());
  if (at + n > length_) return false;
  return unitsEqual(text_ + at, units.data(), units.size(), program_.ignoreCase ? fold_ : nullptr);
}

// Byte text: the literal's byte form, which is empty when a unit of it is no ASCII byte.
template <>
bool ChainEngine<unsigned char>::literalAt(std::size_t literal, int at) const {
  const Program::AsciiLiteral& ascii = program_.chain.asciiLiterals[literal];
  const auto n = static_cast<int>(ascii.lower.size());
  if (ascii.lower.empty() || at + n > length_) return false;
  return asciiEqual(text_ + at, ascii.lower.data(), ascii.mask.data(), static_cast<std::size_t>(n));
}

// UTF-16 text: a scan for the forms of the literal's first unit and the line terminators.
template <>
int ChainEngine<char16_t>::literalAfter(std::size_t literal, int from, int& stop) const {
  const auto length = static_cast<std::size_t>(length_);
  const std::u16string& first = program_.chain.firstUnits[literal];
  for (auto p = static_cast<std::size_t>(from);;) {
    const std::size_t q = scanUnits(text_, p, length, first.data(), static_cast<int>(first.size()), true);
    if (q >= length || isLineTerminator(text_[q])) {
      stop = static_cast<int>(q);
      return -1;
    }
    if (literalAt(literal, static_cast<int>(q))) return static_cast<int>(q);
    p = q + 1;
  }
}

// Byte text: a scan for the literal's first byte (either case) and the line ends, each place found
// compared sixteen bytes at once.
template <>
[[gnu::always_inline]] inline int ChainEngine<unsigned char>::literalAfter(std::size_t literal, int from,
                                                                           int& stop) const {
  const Program::ChainStep& step = program_.chain.steps[literal];
  const auto length = static_cast<std::size_t>(length_);
  if (step.n == 0) {
    // A literal no ASCII byte can match: the run fails at its line end.
    stop = static_cast<int>(scanFoldedByte(text_, static_cast<std::size_t>(from), length, '\n', 0, true));
    return -1;
  }
  const Program::AsciiLiteral& full = program_.chain.asciiLiterals[literal];
  bool ended = false;
  const std::size_t at =
      scanFoldedPlaces(text_, static_cast<std::size_t>(from), length, step.wants, step.folds, true, ended,
                       [&](std::size_t place) { return chainStepAt(step, full, text_, length, place); });
  if (!ended) return static_cast<int>(at);
  stop = static_cast<int>(at);
  return -1;
}

// Each run ends where the literal after it first stands. A later end would leave the rest of the
// pattern less text, never more (the runs pass over anything but line terminators, which no literal
// holds), so when the first end fails every later one fails too: no choice is ever revisited.
template <class Unit>
bool ChainEngine<Unit>::attempt(int start, bool prefixKnown) {
  const Program::Chain& chain = program_.chain;
  if (!prefixKnown && !literalAt(0, start)) return false;
  int pos = start + static_cast<int>(chain.literals[0].size());
  const std::size_t runs = chain.runGroups.size();
  int starts[Program::kMaxChainRuns], ends[Program::kMaxChainRuns];
  std::pair<int, int>* failures = failures_.data();
  for (std::size_t r = 0; r < runs; ++r) {
    std::pair<int, int>& known = failures[r];
    int end = -1;
    if (pos < known.first || pos > known.second) {
      int stop = 0;
      end = literalAfter(r + 1, pos, stop);
      if (end < 0) known = {pos, stop};
    }
    if (end < 0) {
      // Every earlier run, begun anywhere from where it began to where it ended, leads here again.
      for (std::size_t i = 0; i < r; ++i) failures[i] = {starts[i], ends[i]};
      return false;
    }
    starts[r] = pos;
    ends[r] = end;
    pos = end + static_cast<int>(chain.literals[r + 1].size());
  }
  int* slots = captures_.data();
  slots[0] = start;
  slots[1] = pos;
  for (std::size_t r = 0; r < runs; ++r) {
    const int group = chain.runGroups[r];
    if (group > 0) {
      slots[2 * group] = starts[r];
      slots[2 * group + 1] = ends[r];
    }
  }
  return true;
}

template <class Unit>
void ChainEngine<Unit>::collect(const Unit* text, std::size_t length, bool global, StartSearch<Unit>& starts,
                                std::vector<int>& captures) {
  startSubject(text, length);
  starts.startSubject(text, length);
  const std::size_t count = captures_.size();
  const std::size_t prefixLength = program_.chain.literals[0].size();
  const bool known = starts.prefixKnown();
  // The list grows by up to a thousand matches at a time, within the room reserved for it (few enough
  // bytes that they are still in the cache when the matches are written over them), and is cut to the
  // matches found at the end: no resize per match, and no C-runtime copy (slow under Wine).
  std::size_t used = captures.size();
  std::size_t at = 0;  // where the next match may start
  for (;;) {
    const std::size_t start = starts.next(at);
    if (start > length || start + prefixLength > length) break;
    if (!attempt(static_cast<int>(start), known)) {
      at = start + 1;
      continue;
    }
    if (used + count > captures.size())
      captures.resize(std::max(used + count, std::min(used + 1024 * count, captures.capacity())));
    int* to = captures.data() + used;
    for (std::size_t k = 0; k < count; ++k) to[k] = captures_[k];
    used += count;
    if (!global) break;
    at = static_cast<std::size_t>(captures_[1]);  // never an empty match: the first literal has units
  }
  captures.resize(used);
}

template class ChainEngine<char16_t>;
template class ChainEngine<unsigned char>;
