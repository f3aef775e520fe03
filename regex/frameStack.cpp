// FrameStack: its growth, and the spare buffer that each thread keeps.
#include "regex/frameStack.h"

#include <algorithm>
#include <utility>

namespace {

// The buffer passes from one stack to the next on a thread: the constructor moves it out, the
// destructor may move it back.
struct SpareFrames {
  std::unique_ptr<BacktrackFrame[]> storage;
  std::size_t capacity = 0;
};

SpareFrames& spareFrames() {
  thread_local SpareFrames spare;
  return spare;
}

}  // namespace

FrameStack::FrameStack() {
  SpareFrames& spare = spareFrames();
  // Zeroing the capacity lets a nested stack start empty, and lets this one return its buffer even
  // if it never grew.
  if (spare.storage) take(std::move(spare.storage), std::exchange(spare.capacity, 0), 0);
}

FrameStack::~FrameStack() {
  SpareFrames& spare = spareFrames();
  // Doubling from 256, a buffer of 2097152 entries of 16 bytes just fits the limit; the next size
  // is freed.
  if (capacity_ > spare.capacity && capacity_ * sizeof(BacktrackFrame) <= kSpareBytes) {
    spare.storage = std::move(storage_);
    spare.capacity = capacity_;
  }
}

void FrameStack::take(std::unique_ptr<BacktrackFrame[]> storage, std::size_t capacity, std::size_t used) {
  storage_ = std::move(storage);
  capacity_ = capacity;
  base_ = storage_.get();
  top_ = base_ + used;
  end_ = base_ + capacity;
}

void FrameStack::grow() {
  const std::size_t used = size();
  const std::size_t capacity = std::max<std::size_t>(256, 2 * capacity_);
  // Not value-initialised: only the entries pushed are ever read.
  std::unique_ptr<BacktrackFrame[]> bigger(new BacktrackFrame[capacity]);
  // Must precede take, which frees the old buffer.
  std::copy(base_, top_, bigger.get());
  take(std::move(bigger), capacity, used);
}
