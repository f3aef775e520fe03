// The backtracker's stack of entries: a vector's interface over a buffer that only grows, with the push
// that every choice and every slot change makes kept to a compare and a store.
//
// The buffer of the last stack that ended on this thread is kept for the next one, as RegexObject keeps
// its match list: a backtracking run over a long subject pushes megabytes of entries, which would
// otherwise go into freshly mapped memory every time and be copied as it grows (under Wine every page
// of it faults on first touch, which cost more than the run itself). A buffer up to kSpareBytes is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct BacktrackFrame {
  std::int32_t kind;
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
};

class FrameStack {
 public:
  static constexpr std::size_t kSpareBytes = std::size_t{32} << 20;

  FrameStack();   // with the thread's spare buffer, when there is one
  ~FrameStack();  // leaves the buffer as the thread's spare, when it is the larger
  FrameStack(const FrameStack&) = delete;
  FrameStack& operator=(const FrameStack&) = delete;

  std::size_t size() const { return static_cast<std::size_t>(top_ - base_); }
  bool empty() const { return top_ == base_; }
  BacktrackFrame& back() { return top_[-1]; }
  BacktrackFrame& operator[](std::size_t k) { return base_[k]; }
  void pop_back() { --top_; }
  void resize(std::size_t n) { top_ = base_ + n; }  // only ever to a smaller size
  void clear() { top_ = base_; }
  void push_back(const BacktrackFrame& f) {
    if (top_ == end_) [[unlikely]]
      grow();
    *top_++ = f;
  }

 private:
  void grow();
  void take(std::unique_ptr<BacktrackFrame[]> storage, std::size_t capacity, std::size_t used);
  std::unique_ptr<BacktrackFrame[]> storage_;
  std::size_t capacity_ = 0;
  BacktrackFrame* base_ = nullptr;
  BacktrackFrame* top_ = nullptr;
  BacktrackFrame* end_ = nullptr;
};
