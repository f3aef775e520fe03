// The set of states known to fail (or, for a lookahead's loops, known to reach the lookahead's end),
// which the backtracker keeps per subject: open addressing over keys of a fixed number of 64-bit words,
// each with one value word, grown up to a bound in bytes. Once that large, a new key takes the place
// where its search begins: an older key is forgotten (a state may then be tried once more, never
// wrongly) and the set keeps working.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class MemoSet {
 public:
  // Empties the set for keys of `stride` words, to be kept in at most about `maxBytes`.
  void reset(std::size_t stride, std::size_t maxBytes);
  // The value word of `key`, or null when the set lacks it.
  std::uint64_t* find(const std::uint64_t* key) {
    if (used_ == 0) return nullptr;
    for (std::size_t k = home(key);; k = (k + 1) & (slots_ - 1)) {
      std::uint64_t* at = slot(k);
      if (equal(at, key)) return at + stride_;
      if (at[0] == kEmpty) return nullptr;
    }
  }
  bool contains(const std::uint64_t* key) { return find(key) != nullptr; }
  // Adds `key` (a new key's value is kEmpty); its value word, or null when it could not be kept.
  std::uint64_t* insert(const std::uint64_t* key);
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // the place of an empty slot

 private:
  std::size_t home(const std::uint64_t* key) const {
    std::uint64_t h = 0x632BE59BD9B4E019ULL;
    for (std::size_t k = 0; k < stride_; ++k) h = (h ^ key[k]) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h ^ (h >> 29)) & (slots_ - 1);
  }
  bool equal(const std::uint64_t* a, const std::uint64_t* b) const {
    for (std::size_t k = 0; k < stride_; ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
  std::uint64_t* slot(std::size_t k) { return &words_[k * (stride_ + 1)]; }
  void grow();
  std::size_t stride_ = 2;  // key words; each slot has one value word more
  std::size_t maxSlots_ = 0;
  std::size_t slots_ = 0;
  std::size_t used_ = 0;
  std::vector<std::uint64_t> words_;
};
