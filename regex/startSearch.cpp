// StartSearch: the start scans of UTF-16 text and of byte text, and the bound from the required units.
#include "regex/startSearch.h"

#include <algorithm>

#include "regex/caseTable.h"
#include "regex/unitScan.h"

namespace {

// The kinds whose places have the prefix standing at them.
bool prefixScanKind(StartScan kind) {
  return kind == StartScan::PrefixUnits || kind == StartScan::PrefixBytes || kind == StartScan::PrefixBlock;
}

}  // namespace

// The kind is picked by unit size, so one Program serves both texts. `kind_` must stay declared
// before `prefixKnown_`, which is initialized from it. The program is held by reference and must
// outlive this object.
template <class Unit>
StartSearch<Unit>::StartSearch(const Program& program)
    : program_(program),
      kind_(sizeof(Unit) == 1 ? program.byteStart : program.unitStart),
      prefixKnown_(prefixScanKind(kind_)),
      fold_(canonicalTable()) {}

template <class Unit>
void StartSearch<Unit>::startSubject(const Unit* text, std::size_t length) {
  // Only the pointer is kept, so the text must stay in place while this subject is searched.
  text_ = text;
  length_ = length;
  // The cached limit belongs to the previous text; without this reset, requiredLimit would answer
  // for that one.
  requiredKnown_ = false;
}

template <class Unit>
int StartSearch<Unit>::requiredLimit() {
  if (requiredKnown_) return requiredLimit_;
  requiredKnown_ = true;
  const int length = static_cast<int>(length_);
  requiredLimit_ = length;
  for (int index : program_.requiredSets) {
    const CharSet& set = program_.sets[static_cast<std::size_t>(index)];
    // Signed, so that running off the front leaves -1, the answer for a missing set.
    int p = length - 1;
    // Byte text is ASCII: a set without an ASCII unit is missing from all of it.
    if (sizeof(Unit) == 1 && set.ranges()[0].first >= 0x80) p = -1;
    while (p >= 0 && !set.contains(text_[p])) --p;
    // A start must not lie past the last unit of any required set, so the smallest wins: in "a1b"
    // with digits required, p stops at 1 and starts 2 and 3 are ruled out.
    requiredLimit_ = std::min(requiredLimit_, p);
  }
  return requiredLimit_;
}

template <class Unit>
std::size_t StartSearch<Unit>::nextInStartSet(std::size_t from) const {
  const CharSet& set = program_.sets[static_cast<std::size_t>(program_.startSet)];
  // An empty set matches no unit, so the walk is skipped and just the subject's end remains to be
  // judged.
  std::size_t k = set.empty() ? length_ : from;
  while (k < length_ && !set.contains(text_[k])) ++k;
  return k < length_ || (program_.startAtEnd && k == length_) ? k : length_ + 1;
}

template <class Unit>
template <class Scan>
std::size_t StartSearch<Unit>::nextPrefix(std::size_t from, Scan scan) const {
  const std::size_t n = program_.prefix.size(), at = program_.prefixScanAt;
  // `k` is the place of the scanned unit, not of the prefix: with n = 3, at = 2 and from = 5 the
  // scan begins at 7, and a hit at 9 means a prefix over 7 to 9, which needs length_ >= 10.
  for (std::size_t k = from + at; k + n - at <= length_; ++k) {
    k = scan(k);
    // The scan moved `k`, so the fit is tested again before prefixAt, which checks no bounds
    // itself. As at < n, a `k` of length_ ends the loop here too.
    if (k + n - at > length_) break;
    if (prefixAt(k - at)) return k - at;
  }
  return length_ + 1;
}

// UTF-16 text: the prefix compared by units, or by canonical forms under IgnoreCase.
template <>
bool StartSearch<char16_t>::prefixAt(std::size_t at) const {
  const std::u16string& prefix = program_.prefix;
  return unitsEqual(text_ + at, prefix.data(), prefix.size(), program_.ignoreCase ? fold_ : nullptr);
}

// Byte text: the prefix's byte form, all bytes at once.
template <>
bool StartSearch<unsigned char>::prefixAt(std::size_t at) const {
  const Program::AsciiLiteral& ascii = program_.prefixAscii;
  return asciiEqual(text_ + at, ascii.lower.data(), ascii.mask.data(), ascii.lower.size());
}

template <>
std::size_t StartSearch<char16_t>::next(std::size_t from) const {
  switch (kind_) {
    case StartScan::StartSet:
      return nextInStartSet(from);
    case StartScan::PrefixUnits: {
      const char16_t* units = program_.prefixScan.data();
      const int count = static_cast<int>(program_.prefixScan.size());
      return nextPrefix(from, [&](std::size_t k) { return scanUnits(text_, k, length_, units, count, false); });
    }
    default:
      return from;
  }
}

template <>
std::size_t StartSearch<unsigned char>::next(std::size_t from) const {
  switch (kind_) {
    case StartScan::Nowhere:
      return length_ + 1;
    case StartScan::StartSet:
      return nextInStartSet(from);
    case StartScan::PrefixBytes: {
      // startScans picks this kind for at most two forms; with a single form, front and back are
      // the same byte.
      const auto a = static_cast<unsigned char>(program_.prefixScan.front()),
                 b = static_cast<unsigned char>(program_.prefixScan.back());
      return nextPrefix(from, [&](std::size_t k) { return scanFourBytes(text_, k, length_, a, b, a, b); });
    }
    case StartScan::PrefixBlock: {
      const Program::ChainStep& step = program_.chain.steps[0];
      // chainSteps chooses this offset by rarity alone, so it can differ from prefixScanAt.
      const std::size_t rare = program_.chain.rareAt;
      bool ended = false;
      const Program::AsciiLiteral& full = program_.chain.asciiLiterals[0];
      const std::size_t at =
          scanFoldedPlaces(text_, from + rare, length_, step.rareWants, step.rareFolds, false, ended,
                           [&](std::size_t place) { return chainStepAt(step, full, text_, length_, place - rare); });
      // `at` is where the rare byte stands; the match starts `rare` units earlier.
      return ended ? length_ + 1 : at - rare;
    }
    default:
      return from;
  }
}

// The member templates are defined in this source file, so other sources can link against these
// two unit types.
template class StartSearch<char16_t>;
template class StartSearch<unsigned char>;
