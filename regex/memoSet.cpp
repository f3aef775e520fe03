// MemoSet: growing the table, and inserting into it once it may grow no more.
#include "regex/memoSet.h"

#include <algorithm>

void MemoSet::reset(std::size_t stride, std::size_t maxBytes) {
  stride_ = stride;
  maxSlots_ = 16;
  while (2 * maxSlots_ * (stride + 1) * sizeof(std::uint64_t) <= maxBytes) maxSlots_ *= 2;
  if (slots_ > 0 && used_ == 0) return;  // already empty: keep the table
  words_.clear();
  slots_ = 0;
  used_ = 0;
}

void MemoSet::grow() {
  std::vector<std::uint64_t> old = std::move(words_);
  const std::size_t oldSlots = slots_;
  slots_ = slots_ == 0 ? std::min<std::size_t>(1024, maxSlots_) : 2 * slots_;
  words_.assign(slots_ * (stride_ + 1), 0);
  for (std::size_t k = 0; k < slots_; ++k) slot(k)[0] = kEmpty;
  for (std::size_t k = 0; k < oldSlots; ++k) {
    const std::uint64_t* key = &old[k * (stride_ + 1)];
    if (key[0] == kEmpty) continue;
    std::size_t at = home(key);
    while (slot(at)[0] != kEmpty) at = (at + 1) & (slots_ - 1);
    std::copy(key, key + stride_ + 1, slot(at));
  }
}

std::uint64_t* MemoSet::insert(const std::uint64_t* key) {
  if (2 * (used_ + 1) > slots_ && slots_ < maxSlots_) grow();
  if (2 * (used_ + 1) > slots_) {
    // Full: the key replaces the one at its home. No slot becomes empty, so every other key's search
    // still passes over it. An empty home takes the key while a quarter of the slots stays empty
    // (which ends every search).
    std::uint64_t* at = slot(home(key));
    if (equal(at, key)) return at + stride_;
    if (at[0] == kEmpty) {
      if (4 * (used_ + 1) > 3 * slots_) return nullptr;
      ++used_;
    }
    std::copy(key, key + stride_, at);
    at[stride_] = kEmpty;
    return at + stride_;
  }
  for (std::size_t k = home(key);; k = (k + 1) & (slots_ - 1)) {
    std::uint64_t* at = slot(k);
    if (equal(at, key)) return at + stride_;
    if (at[0] == kEmpty) {
      std::copy(key, key + stride_, at);
      at[stride_] = kEmpty;
      ++used_;
      return at + stride_;
    }
  }
}
