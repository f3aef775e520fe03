// BasicMatcher: the search for the leftmost match, one attempt after another at the places the start
// search gives, each on the engine the program takes; and the collection of every match.
#include "regex/regexMatch.h"

#include <algorithm>

template <class Unit>
BasicMatcher<Unit>::BasicMatcher(const Program& program)
    : program_(program),
      starts_(program),
      backtracker_(program),
      chain_(program),
      chainEnabled_(!program.chain.literals.empty()) {}

template <class Unit>
void BasicMatcher<Unit>::startSubject(const Unit* subject, std::size_t length) {
  text_ = subject;
  length_ = length;
  starts_.startSubject(subject, length);
  backtracker_.startSubject(subject, length);
  if (!program_.chain.literals.empty()) chain_.startSubject(subject, length);
}

template <class Unit>
MatchResult BasicMatcher<Unit>::search(const Unit* subject, std::size_t length, std::size_t from,
                                       std::vector<int>& captures) {
  // Positions are ints with room for the arithmetic on them; a larger subject cannot be run.
  if (length > static_cast<std::size_t>(kMaxSubjectUnits)) return MatchResult::Failed;
  startSubject(subject, length);
  return searchFrom(from, captures);
}

template <class Unit>
MatchResult BasicMatcher<Unit>::searchNext(const Unit* subject, std::size_t length, std::size_t from,
                                           std::vector<int>& captures) {
  if (length > static_cast<std::size_t>(kMaxSubjectUnits)) return MatchResult::Failed;
  if (subject != text_ || length != length_) startSubject(subject, length);
  return searchFrom(from, captures);
}

template <class Unit>
MatchResult BasicMatcher<Unit>::searchFrom(std::size_t from, std::vector<int>& captures) {
  const std::size_t length = length_;
  backtracker_.startSearch();
  if (program_.anchored && from > 0) return MatchResult::NotFound;
  // A subject without a unit that every match needs has no match: one scan from its end decides it.
  const int limit = program_.requiredSets.empty() ? static_cast<int>(length) : starts_.requiredLimit();
  if (static_cast<int>(from) > limit) return MatchResult::NotFound;
  const bool prefixed = starts_.prefixKnown();
  // Where an attempt begins once the prefix is known to stand at its start: past the prefix's code.
  const int skipPc = prefixed ? program_.prefixSkipPc : 0;
  const int skipUnits = skipPc > 0 ? static_cast<int>(program_.prefix.size()) : 0;
  for (std::size_t start = from; start <= length; ++start) {
    start = starts_.next(start);
    if (start > length || length - start < static_cast<std::size_t>(program_.minLength)) break;
    if (static_cast<int>(start) > limit) break;
    const int at = static_cast<int>(start);
    if (chainEnabled_) {
      if (chain_.attempt(at, prefixed)) {
        const int* found = chain_.captures();
        captures.assign(found, found + 2 * (program_.groupCount + 1));
        return MatchResult::Found;
      }
      continue;
    }
    const MatchResult r = backtracker_.attempt(at, skipPc, at + skipUnits, captures);
    if (r != MatchResult::NotFound) return r;
    if (program_.anchored) break;
  }
  return MatchResult::NotFound;
}

template <class Unit>
MatchResult collectMatches(BasicMatcher<Unit>& matcher, const Unit* subject, std::size_t length, bool global,
                           std::vector<int>& captures) {
  captures.clear();
  if (length > static_cast<std::size_t>(BasicMatcher<Unit>::kMaxSubjectUnits)) return MatchResult::Failed;
  // Room for a match every 32 units, reserved but not touched: pages are only used as matches come,
  // and the list is not copied while it grows.
  if (global)
    captures.reserve(std::min<std::size_t>(length / 32 + 1, std::size_t{1} << 22) *
                     static_cast<std::size_t>(2 * (matcher.groupCount() + 1)));
  if (matcher.chainEnabled()) {
    matcher.collectChain(subject, length, global, captures);
    return MatchResult::Found;
  }
  std::vector<int> found;
  for (std::size_t from = 0; from <= length;) {
    const MatchResult r =
        from == 0 ? matcher.search(subject, length, from, found) : matcher.searchNext(subject, length, from, found);
    if (r == MatchResult::Failed) {
      captures.clear();
      return r;
    }
    if (r == MatchResult::NotFound) break;
    captures.insert(captures.end(), found.begin(), found.end());
    if (!global) break;
    const auto end = static_cast<std::size_t>(found[1]);
    from = end == static_cast<std::size_t>(found[0]) ? end + 1 : end;
  }
  return MatchResult::Found;
}

template class BasicMatcher<char16_t>;
template class BasicMatcher<unsigned char>;
template MatchResult collectMatches(BasicMatcher<char16_t>&, const char16_t*, std::size_t, bool, std::vector<int>&);
template MatchResult collectMatches(BasicMatcher<unsigned char>&, const unsigned char*, std::size_t, bool,
                                    std::vector<int>&);
