// CharSet: range arithmetic and the class escapes.
#include "regex/charSet.h"

#include <algorithm>

#include "regex/caseTable.h"

void CharSet::add(char16_t low, char16_t high) { ranges_.emplace_back(low, high); }

void CharSet::add(const CharSet& other) { ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end()); }

void CharSet::finish() {
  std::sort(ranges_.begin(), ranges_.end());
  std::vector<std::pair<char16_t, char16_t>> merged;
  for (const auto& r : ranges_) {
    if (!merged.empty() &&
        static_cast<std::uint32_t>(r.first) <= static_cast<std::uint32_t>(merged.back().second) + 1) {
      merged.back().second = std::max(merged.back().second, r.second);
    } else {
      merged.push_back(r);
    }
  }
  ranges_ = std::move(merged);
  for (auto& word : low_) word = 0;
  for (const auto& r : ranges_) {
    if (r.first > 255) break;
    for (std::uint32_t u = r.first; u <= std::min<std::uint32_t>(r.second, 255); ++u)
      low_[u >> 6] |= std::uint64_t{1} << (u & 63);
  }
}

CharSet CharSet::inverted() const {
  CharSet out;
  std::uint32_t next = 0;
  for (const auto& r : ranges_) {
    if (r.first > next) out.add(static_cast<char16_t>(next), static_cast<char16_t>(r.first - 1));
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
    n += static_cast<std::uint32_t>(r.second - r.first) + 1;
    if (n >= limit) return limit;
  }
  return n;
}

bool CharSet::containsHigh(char16_t unit) const {
  // The last range whose start is at or below the unit.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), unit,
                             [](char16_t u, const std::pair<char16_t, char16_t>& r) { return u < r.first; });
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

CharSet CharSet::lineTerminators() {
  CharSet s;
  s.add(u'\n');
  s.add(u'\r');
  s.add(0x2028, 0x2029);
  s.finish();
  return s;
}
