// CharSet: range arithmetic and the class escapes.
#include "regex/charSet.h"

#include <algorithm>

#include "regex/caseTable.h"

// Only appends, so ranges may overlap or stand out of order until finish runs; low must not exceed
// high.
void CharSet::add(char16_t low, char16_t high) { ranges_.emplace_back(low, high); }

void CharSet::add(const CharSet& other) { ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end()); }

void CharSet::finish() {
  // Merged in place: a compile builds a set for every class, every start and every required unit, and
  // a new vector for each would cost an allocation (slow under Wine).
  std::sort(ranges_.begin(), ranges_.end());
  std::size_t kept = 0;
  for (const auto& r : ranges_) {
    if (kept > 0 && static_cast<std::uint32_t>(r.first) <= static_cast<std::uint32_t>(ranges_[kept - 1].second) + 1) {
      ranges_[kept - 1].second = std::max(ranges_[kept - 1].second, r.second);
    } else {
      ranges_[kept++] = r;
    }
  }
  ranges_.resize(kept);
  // The bitmap a word at a time: the bits of each range below 256 that fall in it.
  for (auto& word : low_) word = 0;
  for (const auto& r : ranges_) {
    if (r.first > 255) break;
    const std::uint32_t low = r.first, high = std::min<std::uint32_t>(r.second, 255);
    for (std::uint32_t w = low >> 6; w <= high >> 6; ++w) {
      const std::uint32_t from = std::max(low, 64 * w) - 64 * w, to = std::min(high, 64 * w + 63) - 64 * w;
      const std::uint64_t upTo = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
      low_[w] |= upTo & ~((std::uint64_t{1} << from) - 1);
    }
  }
}

// Walks the gaps between the sorted ranges, so this set must be finished: 0x30-0x39 gives 0-0x2F
// and 0x3A-0xFFFF.
CharSet CharSet::inverted() const {
  CharSet out;
  std::uint32_t next = 0;
  for (const auto& r : ranges_) {
    if (r.first > next) out.add(static_cast<char16_t>(next), static_cast<char16_t>(r.first - 1));
    // Becomes 0x10000 after a range ending at 0xFFFF, so no tail is added below.
    next = static_cast<std::uint32_t>(r.second) + 1;
  }
  if (next <= 0xFFFF) out.add(static_cast<char16_t>(next), 0xFFFF);
  out.finish();
  return out;
}

CharSet CharSet::closedUnderCase() const {
  // Only the equivalents that the set lacks are added, so that a set that is closed already (such as
  // [\s\S] or \S, which hold both cases of nearly every letter) is checked and copied, not rebuilt
  // from thousands of added units.
  if (isEverything()) return *this;
  CharSet out = *this;
  bool added = false;
  for (char16_t unit : unitsWithCaseEquivalents()) {
    if (!contains(unit)) continue;
    for (char16_t other : caseEquivalents(unit)) {
      if (contains(other)) continue;
      out.add(other);
      added = true;
    }
  }
  if (added) out.finish();
  return out;
}

std::uint32_t CharSet::size(std::uint32_t limit) const {
  std::uint32_t n = 0;
  for (const auto& r : ranges_) {
    // Counts each unit once only because finish left the ranges disjoint.
    n += static_cast<std::uint32_t>(r.second - r.first) + 1;
    if (n >= limit) return limit;
  }
  return n;
}

bool CharSet::containsHigh(char16_t unit) const {
  // The last range whose start is at or below the unit.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), unit,
                             [](char16_t u, const std::pair<char16_t, char16_t>& r) { return u < r.first; });
  // Every range starts above the unit, or there are none, so there is nothing to step back to.
  if (it == ranges_.begin()) return false;
  --it;
  return unit <= it->second;
}

CharSet CharSet::digits() {
  CharSet s;
  s.add(u'0', u'9');
  s.finish();
  return s;
}

// Holds the same units as isWordUnit; change both together.
CharSet CharSet::wordUnits() {
  CharSet s;
  s.add(u'a', u'z');
  s.add(u'A', u'Z');
  s.add(u'0', u'9');
  s.add(u'_');
  s.finish();
  return s;
}

CharSet CharSet::whiteSpace() {
  CharSet s;
  // TAB, LF, VT, FF, CR; SP; NBSP; the other space separators (Zs); LS, PS; BOM.
  s.add(0x09, 0x0D);
  s.add(0x20);
  s.add(0xA0);
  s.add(0x1680);
  s.add(0x2000, 0x200A);
  s.add(0x2028, 0x2029);
  s.add(0x202F);
  s.add(0x205F);
  s.add(0x3000);
  s.add(0xFEFF);
  s.finish();
  return s;
}

// Must agree with isLineTerminator.
CharSet CharSet::lineTerminators() {
  CharSet s;
  s.add(u'\n');
  s.add(u'\r');
  s.add(0x2028, 0x2029);
  s.finish();
  return s;
}
