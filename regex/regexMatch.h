// The backtracking matcher: runs a Program over a UTF-16 subject. Entry point: Matcher::search.
//
// The matcher keeps its backtrack entries on a heap stack; it never recurses. Every change of a
// capture or loop register is logged on that stack, so that popping back to a choice point restores the
// state of that moment. The stack has a byte bound; a run that would pass it stops and fails as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "regex/regexProgram.h"

enum class MatchResult { Found, NotFound, Failed };

// The matcher runs over UTF-16 units, or over bytes when the subject is ASCII text (whose bytes are its
// UTF-16 units), which spares the conversion of large replies.
template <class Unit>
class BasicMatcher;
using Matcher = BasicMatcher<char16_t>;
using ByteMatcher = BasicMatcher<unsigned char>;

// Every match of `program` over `subject` (only the first unless `global`), their capture slots one
// match after another. After an empty match the search goes on one unit later. NotFound is never
// returned: an empty list is Found with no slots; Failed when a run passed the memory bound.
template <class Unit>
MatchResult collectMatches(BasicMatcher<Unit>& matcher, const Unit* subject, std::size_t length, bool global,
                           std::vector<int>& captures);
inline MatchResult collectMatches(Matcher& matcher, std::u16string_view subject, bool global,
                                  std::vector<int>& captures) {
  return collectMatches<char16_t>(matcher, subject.data(), subject.size(), global, captures);
}

template <class Unit>
class BasicMatcher {
 public:
  static constexpr std::size_t kDefaultMemoryLimit = std::size_t{256} << 20;  // bytes of backtrack stack
  static constexpr int kMaxSubjectUnits = 0x3FFFFFFF;                         // longer subjects fail

  explicit BasicMatcher(const Program& program);

  // The bound of the backtrack stack; the memo of failed states may use a quarter as much again.
  void setMemoryLimit(std::size_t bytes);
  int groupCount() const { return program_.groupCount; }
  // A bound on backtracking steps (0: none); passing it fails the run. For the fuzzer, whose inputs
  // may backtrack exponentially.
  void setStepLimit(std::uint64_t steps) { stepLimit_ = steps; }
  // After how many backtracking steps over one subject the matcher starts to note loop states known
  // to fail (see Loop::memo); 0 notes them from the first step. Noting costs a little on every loop
  // iteration, so patterns that backtrack little do without it.
  void setMemoAfter(std::uint64_t steps) { memoAfter_ = steps; }
  // The bound in bytes of the note of failed states (a quarter of the memory limit unless set). Past
  // it, new states replace old ones: the differential test sets a small bound to try that.
  void setMemoLimit(std::size_t bytes) { memoBytes_ = bytes; }
  static constexpr std::uint64_t kDefaultMemoAfter = 4096;

  // The leftmost match that starts at or after `from`. On Found, `captures` holds 2 * (groupCount + 1)
  // positions, start and end of the match and of each group, -1 for a group that took no part.
  MatchResult search(const Unit* subject, std::size_t length, std::size_t from, std::vector<int>& captures);
  template <class View>
  MatchResult search(const View& subject, std::size_t from, std::vector<int>& captures) {
    return search(subject.data(), subject.size(), from, captures);
  }
  // As search, for a later start over the same, unchanged subject: what earlier searches learnt about
  // where runs fail in it is kept, so that a global search stays linear.
  MatchResult searchNext(const Unit* subject, std::size_t length, std::size_t from, std::vector<int>& captures);

  // Whether a chain pattern (Program::chain) runs on its own scan-only path, the default, or through
  // the instruction loop like any other pattern; the two must give the same matches.
  void setChainEnabled(bool enabled) { chainEnabled_ = enabled && !program_.chain.literals.empty(); }
  bool chainEnabled() const { return chainEnabled_; }
  // Every match of a chain pattern over the subject (only the first unless `global`), appended to
  // `captures` as collectMatches gives them; only when chainEnabled.
  void collectChain(const Unit* subject, std::size_t length, bool global, std::vector<int>& captures);

 private:
  struct Frame {
    std::int32_t kind;
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
  };
  enum FrameKind : std::int32_t { kChoice, kUndo, kLook, kStarGreedy, kStarLazy, kMemo, kStarMemo };

  // The backtrack stack: a vector's interface over a buffer that only grows, with the push that every
  // choice and every slot change makes kept to a compare and a store.
  class FrameStack {
   public:
    std::size_t size() const { return static_cast<std::size_t>(top_ - base_); }
    bool empty() const { return top_ == base_; }
    Frame& back() { return top_[-1]; }
    Frame& operator[](std::size_t k) { return base_[k]; }
    void pop_back() { --top_; }
    void resize(std::size_t n) { top_ = base_ + n; }  // only ever to a smaller size
    void clear() { top_ = base_; }
    void push_back(const Frame& f) {
      if (top_ == end_) [[unlikely]]
        grow();
      *top_++ = f;
    }

   private:
    void grow() {
      const std::size_t n = size();
      storage_.resize(std::max<std::size_t>(256, 2 * storage_.size()));
      base_ = storage_.data();
      top_ = base_ + n;
      end_ = base_ + storage_.size();
    }
    std::vector<Frame> storage_;
    Frame* base_ = nullptr;
    Frame* top_ = nullptr;
    Frame* end_ = nullptr;
  };

  // A loop head's state: the position and the loop (the key's first word, its place), and the counts of
  // the loop and of those around it. Nothing else decides whether the rest of the pattern can match from
  // there, but for the captures that back-references read, which the key holds too: other captures are
  // only recorded, and a loop's count matters only up to its minimum (or its maximum when it has one).
  // Of a loop around, the start of its current iteration matters only as whether it is the position now
  // (positions never go back within a lookahead or outside all of them, so only then can the iteration
  // still end empty). Each key has the same number of words (the most any loop needs), padded with 0.
  //
  // The set of the states known to fail: open addressing over keys of that many words, grown up to a
  // bound in bytes. Once that large, a new key takes the place where its search begins: an older key is
  // forgotten (a state may then be tried once more, never wrongly) and the memo keeps working.
  class MemoSet {
   public:
    void reset(std::size_t stride, std::size_t maxBytes);
    // The value word of `key`, or null when the set lacks it.
    std::uint64_t* find(const std::uint64_t* key);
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
  // After a greedy run, the places from which the rest of the pattern failed, per state of the loops
  // around it: one range [low, high] per state (the value word, low in its upper half), grown as the run
  // gives units back. Only places past the run's start count: there no iteration can still be empty.
  MemoSet starMemo_;
  void starKey(const Star& star, int starIndex, std::uint64_t* key) const;
  // The last place in [low, stop] from which the rest may still match: `stop` moved down past the noted
  // failures; below `low` when there is none.
  int skipFailedStops(const Star& star, int starIndex, int runStart, int low, int stop);
  void noteFailedStop(const Star& star, int starIndex, int at);
  // Writes the key of `loop`'s head at `pos` to `key` (Program::memoStride words).
  void memoKey(const Loop& loop, int loopIndex, int pos, std::uint64_t* key) const;
  // A lookahead's body reached its end (its entry is stack_[look]): notes the loop states on the way
  // there, ends a positive lookahead keeping its captures (one undo entry per slot it changed) and
  // undoes a negative one.
  void settleLookahead(std::size_t look, bool negative);
  // Of the kMemo entries from stack_[from] up, those of loops that may note successes (Loop::lookEnd)
  // become notes of states from which the lookahead's body reached its end, each with the captures and
  // group starts that the path from it set (none for a negative lookahead, whose captures are undone).
  // Those are the slots with undo entries above the state's entry: their values now are what that
  // path left, a start copied from before the state aside (Loop::openGroups).
  void noteLookSuccesses(std::size_t from, bool negative);
  // Sets the captures of the path noted at lookPaths_[at]; false when the stack is full. Out of the
  // instruction loop, which it would only make longer.
  [[gnu::noinline]] bool takeNotedPath(std::uint64_t at);
  // A fresh mark for slotMark_.
  std::uint32_t nextSlotMark();
  // The bound checks that run when backtracks_ reaches checkAt_: the memo may start; false when the
  // step limit is passed (the run then fails).
  bool passCheck();
  // The largest start from which a match can still have a unit of every required set (see
  // Program::requiredSets), -1 when the subject lacks one; worked out once per subject, by its first
  // search.
  int requiredLimit();

  void startSubject(const Unit* subject, std::size_t length);
  MatchResult searchFrom(std::size_t from, std::vector<int>& captures);
  bool run(int start, int pc, int pos);
  bool runChain(int start, bool prefixKnown);
  int chainLiteralAfter(std::size_t literal, int from, int& stop) const;
  bool chainLiteralAt(std::size_t literal, int at) const;
  bool push(std::int32_t kind, std::int32_t a, std::int32_t b, std::int32_t c = 0) {
    if (stack_.size() >= maxFrames_) [[unlikely]] {
      failed_ = true;
      return false;
    }
    stack_.push_back({kind, a, b, c});
    return true;
  }
  // Sets a slot and logs its old value, so that backtracking restores it.
  bool setSlot(int slot, int value) {
    int& s = slots_[static_cast<std::size_t>(slot)];
    if (s == value) return true;
    if (!push(kUndo, slot, s)) return false;
    s = value;
    return true;
  }
  // An iteration of `loop` begins at `pos`: the groups inside it are cleared and its start is set.
  bool enterLoopBody(const Loop& loop, int pos) {
    for (int g = loop.firstGroup; g < loop.firstGroup + loop.groupCount; ++g) {
      if (!setSlot(2 * g, -1) || !setSlot(2 * g + 1, -1)) return false;
    }
    return setSlot(loop.startSlot, pos);
  }
  std::size_t nextCandidate(std::size_t from) const;
  int greedyStop(const Star& star, int low, int high) const;
  int lazyStop(const Star& star, int runStart, int at) const;
  int lazyCandidate(const Star& star, int runStart, int at) const;
  bool followsLiteral(const Star& star, int at) const;

  const Program& program_;
  const Unit* text_ = nullptr;
  int length_ = 0;
  std::vector<int> slots_;
  FrameStack stack_;
  std::size_t maxFrames_;
  std::uint64_t stepLimit_ = 0;
  std::uint64_t steps_ = 0;  // backtracks_ when the current search began
  std::uint64_t memoAfter_ = kDefaultMemoAfter;
  std::uint64_t backtracks_ = 0;  // over the current subject
  // The count of backtracking steps at which the next bound applies (the memo starts, or the step
  // limit is passed), so that the loop tests one number per step.
  std::uint64_t checkAt_ = ~std::uint64_t{0};
  void setCheck();
  bool memoOn_ = false;
  // The step at which the memo starts (memoAfter_), or starts again after weighMemo stopped it.
  std::uint64_t memoResumeAt_ = kDefaultMemoAfter;
  // States looked up in the memo and found among its notes, since the memo was last weighed.
  static constexpr std::uint64_t kMemoWindow = 4096;
  std::uint64_t memoWindowLooks_ = 0, memoWindowHits_ = 0;
  void weighMemo();
  MemoSet memo_;
  std::size_t memoBytes_;                   // the bound of memo_
  std::vector<std::uint64_t> pendingMemo_;  // the keys of the kMemo entries on the stack, in stack order
  std::vector<std::uint64_t> key_;          // the key being looked up
  // The paths noted by noteLookSuccesses: per note, a count and as many (slot, value) pairs, a slot
  // written ~slot when its value is the group's start when used. A note in memo_ holds its offset
  // here. Bounded by a quarter of the memo's bound; past it no new paths are noted.
  std::vector<std::int32_t> lookPaths_;
  // Noting successes costs a note per state on the way; where the keys differ from entry to entry (a
  // back-reference in the lookahead to a group that each entry sees anew) none comes back. After
  // kLookNotesTried lookahead ends that noted states, with fewer than one in 16 of their worth found,
  // no more are noted over the subject.
  static constexpr std::uint64_t kLookNotesTried = 256;
  std::uint64_t lookNotingEnds_ = 0, lookNotesFound_ = 0;
  bool lookNotesOn_ = true;
  std::vector<std::uint32_t> slotMark_;  // per slot, the mark of the last walk that met it
  std::uint32_t slotMarkNow_ = 0;
  std::vector<int> lookWritten_;  // the slots met by noteLookSuccesses so far
  bool failed_ = false;
  int requiredLimit_ = 0;
  bool requiredKnown_ = false;
  const char16_t* fold_;  // canonical forms of all units
  // Per star without a maximum: a range [from, to] of starting places from which a lazy run is known
  // to find no place to stop (set by an earlier failed scan over the same subject). Any start inside
  // it fails the same way, which keeps a search whose attempts all scan to the same line end linear.
  mutable std::vector<std::pair<int, int>> lazyFailures_;
  // The chain path: whether it is on, and per
  // run a range [from, to] of starting places known to make the whole attempt fail (from an earlier
  // attempt whose run began there and found the same end, or found none before a line end).
  bool chainEnabled_ = false;
  using ChainStep = Program::ChainStep;
  // Inlined into the scans that call it for every candidate place.
  [[gnu::always_inline]] inline bool chainStepAt(const ChainStep& step, std::size_t at) const;
  int chainStepAfter(const ChainStep& step, std::size_t from, int& stop) const;
  std::size_t chainStart(std::size_t from) const;
  std::vector<std::pair<int, int>> chainFailures_;
};
