// The chain engine: patterns that are literals joined by lazy dot runs (Program::Chain), matched with
// one forward scan per run and no backtrack stack; beside the instruction loop of regexMatch.cpp, which
// runs them too when the chain path is off (and must give the same matches).
#include "regex/regexMatch.h"
#include "regex/unitScan.h"

// Whether literal `literal` of the chain stands at `at`.
template <class Unit>
bool BasicMatcher<Unit>::chainLiteralAt(std::size_t literal, int at) const {
  const std::u16string& units = program_.chain.literals[literal];
  const auto n = static_cast<int>(units.size());
  if (at + n > length_) return false;
  const Unit* s = text_ + at;
  if constexpr (sizeof(Unit) == 1) {
    const Program::AsciiLiteral& ascii = program_.chain.asciiLiterals[literal];
    if (ascii.lower.empty()) return false;  // a unit no ASCII byte can match
    return asciiEqual(s, ascii.lower.data(), ascii.mask.data(), static_cast<std::size_t>(n));
  } else {
    if (program_.ignoreCase) {
      for (int k = 0; k < n; ++k) {
        if (fold_[s[k]] != units[static_cast<std::size_t>(k)]) return false;
      }
      return true;
    }
    for (int k = 0; k < n; ++k) {
      if (s[k] != units[static_cast<std::size_t>(k)]) return false;
    }
    return true;
  }
}

// The first place at or after `from` where chain literal `literal` stands with no line terminator
// before it, or -1; then `stop` is where the scan ended (the line terminator or the end of the text).
template <class Unit>
int BasicMatcher<Unit>::chainLiteralAfter(std::size_t literal, int from, int& stop) const {
  const auto length = static_cast<std::size_t>(length_);
  auto p = static_cast<std::size_t>(from);
  if constexpr (sizeof(Unit) == 1) {
    const Program::AsciiLiteral& ascii = program_.chain.asciiLiterals[literal];
    if (ascii.lower.empty()) {
      stop = static_cast<int>(scanFoldedByte(text_, p, length, '\n', 0, true));
      return -1;
    }
    const auto want = static_cast<unsigned char>(ascii.lower[0]);
    const auto fold = static_cast<unsigned char>(ascii.mask[0]);
    const std::size_t n = ascii.lower.size();
    for (;;) {
      const std::size_t q = scanFoldedByte(text_, p, length, want, fold, true);
      if (q >= length || text_[q] == '\n' || text_[q] == '\r') {
        stop = static_cast<int>(q);
        return -1;
      }
      if (q + n <= length && asciiEqual(text_ + q, ascii.lower.data(), ascii.mask.data(), n))
        return static_cast<int>(q);
      p = q + 1;
    }
  } else {
    const std::u16string& first = program_.chain.firstUnits[literal];
    for (;;) {
      const std::size_t q = scanUnits(text_, p, length, first.data(), static_cast<int>(first.size()), true);
      if (q >= length || isLineTerminator(text_[q])) {
        stop = static_cast<int>(q);
        return -1;
      }
      if (chainLiteralAt(literal, static_cast<int>(q))) return static_cast<int>(q);
      p = q + 1;
    }
  }
}

// One attempt of a chain pattern at `start`: each run ends where the literal after it first stands.
// A later end would leave the rest of the pattern less text, never more (the runs pass over anything
// but line terminators, which no literal holds), so when the first end fails every later one fails
// too: no choice is ever revisited.
template <class Unit>
bool BasicMatcher<Unit>::runChain(int start, bool prefixKnown) {
  const Program::Chain& chain = program_.chain;
  if (!prefixKnown && !chainLiteralAt(0, start)) return false;
  int pos = start + static_cast<int>(chain.literals[0].size());
  const std::size_t runs = chain.runGroups.size();
  int starts[Program::kMaxChainRuns], ends[Program::kMaxChainRuns];
  std::pair<int, int>* failures = chainFailures_.data();
  for (std::size_t r = 0; r < runs; ++r) {
    std::pair<int, int>& known = failures[r];
    int end = -1;
    if (pos < known.first || pos > known.second) {
      int stop = 0;
      if constexpr (sizeof(Unit) == 1) {
        const ChainStep& step = program_.chain.steps[r + 1];
        if (step.n == 0) {
          end = -1;  // a literal no ASCII byte can match
          stop = static_cast<int>(
              scanFoldedByte(text_, static_cast<std::size_t>(pos), static_cast<std::size_t>(length_), '\n', 0, true));
        } else {
          end = chainStepAfter(step, static_cast<std::size_t>(pos), stop);
        }
      } else {
        end = chainLiteralAfter(r + 1, pos, stop);
      }
      if (end < 0) known = {pos, stop};
    }
    if (end < 0) {
      // Every earlier run, begun anywhere from where it began to where it ended, leads here again.
      for (std::size_t i = 0; i < r; ++i) failures[i] = {starts[i], ends[i]};
      return false;
    }
    starts[r] = pos;
    ends[r] = end;
    pos = end + static_cast<int>(program_.chain.steps[r + 1].n != 0 ? program_.chain.steps[r + 1].n
                                                                    : chain.literals[r + 1].size());
  }
  int* slots = slots_.data();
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

// Byte text: whether the chain literal of `step` stands at `at`.
template <class Unit>
bool BasicMatcher<Unit>::chainStepAt(const ChainStep& step, std::size_t at) const {
  if constexpr (sizeof(Unit) != 1) {
    // Byte text only.
    (void)step;
    (void)at;
    return false;
  } else {
    const auto length = static_cast<std::size_t>(length_);
    const Program::AsciiLiteral& full = program_.chain.asciiLiterals[step.literal];
    if (at + 16 <= length) {
      // The first sixteen units at once, read from the step's own copy of them.
      if (!maskedBlockEqual(text_ + at, step.lower, step.mask, step.keep)) return false;
      return step.n <= 16 || (at + step.n <= length &&
                              asciiEqual(text_ + at + 16, full.lower.data() + 16, full.mask.data() + 16, step.n - 16));
    }
    return at + step.n <= length && asciiEqual(text_ + at, full.lower.data(), full.mask.data(), step.n);
  }
}

// Byte text: the first place at or after `from` where the literal of `step` stands with no line end
// before it, or -1 with `stop` where the scan ended (the line end or the end of the text).
template <class Unit>
int BasicMatcher<Unit>::chainStepAfter(const ChainStep& step, std::size_t from, int& stop) const {
  if constexpr (sizeof(Unit) != 1) {
    // Byte text only.
    (void)step;
    (void)from;
    stop = 0;
    return -1;
  } else {
    bool ended = false;
    const std::size_t at = scanFoldedPlaces(text_, from, static_cast<std::size_t>(length_), step.wants, step.folds,
                                            true, ended, [&](std::size_t place) { return chainStepAt(step, place); });
    if (!ended) return static_cast<int>(at);
    stop = static_cast<int>(at);
    return -1;
  }
}

// Byte text: the first place at or after `from` where the chain's first literal stands, or a place
// past the end. The scan looks for the literal's rarest byte.
template <class Unit>
std::size_t BasicMatcher<Unit>::chainStart(std::size_t from) const {
  if constexpr (sizeof(Unit) != 1) {
    // Byte text only.
    return from;
  } else {
    const auto length = static_cast<std::size_t>(length_);
    const ChainStep& step = program_.chain.steps[0];
    const std::size_t rare = program_.chain.rareAt;
    bool ended = false;
    const std::size_t at = scanFoldedPlaces(text_, from + rare, length, step.rareWants, step.rareFolds, false, ended,
                                            [&](std::size_t place) { return chainStepAt(step, place - rare); });
    return ended ? length + 1 : at - rare;
  }
}

template <class Unit>
void BasicMatcher<Unit>::collectChain(const Unit* subject, std::size_t length, bool global,
                                      std::vector<int>& captures) {
  startSubject(subject, length);
  const std::size_t count = static_cast<std::size_t>(2 * (program_.groupCount + 1));
  const Program::Chain& chain = program_.chain;
  const std::size_t prefixLength = chain.literals[0].size();
  if constexpr (sizeof(Unit) == 1) {
    if (chain.asciiLiterals[0].lower.empty()) return;  // no ASCII byte can start a match
  }
  std::size_t at = 0;  // where the next match may start
  for (;;) {
    std::size_t start;
    bool known = true;  // the first literal is known to stand at `start`
    if constexpr (sizeof(Unit) == 1) {
      start = chainStart(at);
    } else {
      start = nextCandidate(at);
      known = !program_.prefix.empty() && !program_.prefixScan.empty();
    }
    if (start > length || start + prefixLength > length) return;
    if (!runChain(static_cast<int>(start), known)) {
      at = start + 1;
      continue;
    }
    // One resize and a plain loop: no push_back per slot, and no C-runtime copy (slow under Wine).
    const std::size_t end = captures.size();
    captures.resize(end + count);
    int* to = captures.data() + end;
    for (std::size_t k = 0; k < count; ++k) to[k] = slots_[k];
    if (!global) return;
    at = static_cast<std::size_t>(slots_[1]);  // never an empty match: the first literal has units
  }
}

// The chain members for both kinds of text; the rest of the matcher is instantiated in regexMatch.cpp.
#define REGEX_CHAIN_MEMBERS(Unit)                                                             \
  template bool BasicMatcher<Unit>::chainLiteralAt(std::size_t, int) const;                   \
  template int BasicMatcher<Unit>::chainLiteralAfter(std::size_t, int, int&) const;           \
  template bool BasicMatcher<Unit>::runChain(int, bool);                                      \
  template int BasicMatcher<Unit>::chainStepAfter(const ChainStep&, std::size_t, int&) const; \
  template std::size_t BasicMatcher<Unit>::chainStart(std::size_t) const;                     \
  template void BasicMatcher<Unit>::collectChain(const Unit*, std::size_t, bool, std::vector<int>&);
REGEX_CHAIN_MEMBERS(char16_t)
REGEX_CHAIN_MEMBERS(unsigned char)
#undef REGEX_CHAIN_MEMBERS
