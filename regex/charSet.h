// A set of UTF-16 units, as sorted, disjoint ranges, with a bitmap for the units below 256 so that
// the common case is one lookup. The class escapes of the dialect are built here too.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CharSet {
 public:
  void add(char16_t low, char16_t high);
  void add(char16_t unit) { add(unit, unit); }
  void add(const CharSet& other);

  // Sorts and merges the ranges and fills the bitmap; call once after the last add, before contains.
  void finish();
  // The complement over all 65536 units (finished).
  CharSet inverted() const;
  // Adds every unit that has the same canonical form as a member (finished).
  CharSet closedUnderCase() const;

  bool contains(char16_t unit) const {
    if (unit < 256) return (low_[unit >> 6] >> (unit & 63)) & 1;
    return containsHigh(unit);
  }
  bool empty() const { return ranges_.empty(); }
  bool isEverything() const { return ranges_.size() == 1 && ranges_[0].first == 0 && ranges_[0].second == 0xFFFF; }
  const std::vector<std::pair<char16_t, char16_t>>& ranges() const { return ranges_; }
  // The number of units in the set, up to `limit` (counting stops there).
  std::uint32_t size(std::uint32_t limit) const;

  static CharSet digits();      // \d: 0-9
  static CharSet wordUnits();   // \w: A-Z a-z 0-9 _
  static CharSet whiteSpace();  // \s: the white space and line terminator units
  static CharSet lineTerminators();

 private:
  bool containsHigh(char16_t unit) const;
  std::vector<std::pair<char16_t, char16_t>> ranges_;
  std::uint64_t low_[4] = {0, 0, 0, 0};
};

inline bool isLineTerminator(char16_t u) { return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029; }
inline bool isWordUnit(char16_t u) {
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}
