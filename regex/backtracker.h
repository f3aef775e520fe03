// The backtracker: runs a Program's instructions from one starting place over a subject of UTF-16
// units or of bytes (ASCII text, whose bytes are its units). Entry point: Backtracker::attempt.
//
// It keeps its backtrack entries on a heap stack; it never recurses. Every change of a capture or loop
// register is logged on that stack, so that popping back to a choice point restores the state of that
// moment. The stack has a byte bound; a run that would pass it stops and fails as a whole.
//
// What it learns about a subject is kept over the attempts on it: the loop states from which the rest
// of the pattern failed (and, inside lookaheads, those from which the body reached its end, with the
// captures of the path), the places after a greedy star from which the rest failed, and the starts
// from which a lazy star's run finds no place to stop. That keeps backtracking patterns polynomial.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "regex/frameStack.h"
#include "regex/memoSet.h"
#include "regex/regexProgram.h"

enum class MatchResult { Found, NotFound, Failed };

template <class Unit>
class Backtracker {
 public:
  static constexpr std::size_t kDefaultMemoryLimit = std::size_t{256} << 20;  // bytes of backtrack stack
  static constexpr std::uint64_t kDefaultMemoAfter = 4096;

  explicit Backtracker(const Program& program);

  // The bound of the backtrack stack; the memo of failed states may use a quarter as much again.
  void setMemoryLimit(std::size_t bytes);
  // A bound on backtracking steps per search (0: none); passing it fails the run.
  void setStepLimit(std::uint64_t steps) { stepLimit_ = steps; }
  // After how many backtracking steps over one subject the memo of loop states starts (see
  // Loop::memo); 0 notes them from the first step.
  void setMemoAfter(std::uint64_t steps) { memoAfter_ = steps; }
  // The bound in bytes of the memo (a quarter of the memory limit unless set).
  void setMemoLimit(std::size_t bytes) { memoBytes_ = bytes; }

  // A new subject: everything learnt about the last one is dropped.
  void startSubject(const Unit* text, std::size_t length);
  // A new search over the subject: its step count begins.
  void startSearch();
  // One attempt at `start`, beginning at instruction `pc` and place `pos` (past the prefix when it is
  // known to stand there). On Found, `captures` holds the match and its groups.
  MatchResult attempt(int start, int pc, int pos, std::vector<int>& captures);

 private:
  using Frame = BacktrackFrame;
  enum FrameKind : std::int32_t { kChoice, kUndo, kLook, kStarGreedy, kStarLazy, kMemo, kStarMemo };

  // The instruction loop: true when the attempt matched, false when it failed or stopped (failed_).
  bool run(int start, int pc, int pos);
  // Pops the stack back to the latest place to resume at (its instruction and place in pc and pos);
  // false when there is none left or the run stops.
  bool backtrack(int& pc, int& pos);
  // The instructions that take more than a line, each false when the path fails here (or the run
  // stops, with failed_ set); pc and pos are moved on as the instruction goes.
  bool assertion(Op op, int pos) const;  // the anchors and word boundaries
  bool literal(const Inst& in, int& pos) const;
  bool backref(const Inst& in, int& pos) const;
  bool lookEnd(int& pc, int& pos);
  bool loopHead(int loopIndex, int& pc, int pos);
  bool loopTail(const Inst& in, int& pc, int pos);
  bool runStar(int& pc, int& pos);
  // A greedy run of the star at `pc`, begun at `runStart`, resumes at the last place in [low, high]
  // from which the rest of the pattern may match, with an entry to give more back later; false when
  // there is none. The first resume is the run's own, the later ones come from backtracking.
  bool resumeGreedy(int pc, int runStart, int low, int high, int& pos);
  // A lazy run of the star at `pc`, begun at `runStart`, resumes at the first place from `at` where it
  // may stop, with an entry to take more units later; false when there is none.
  bool resumeLazy(int pc, int runStart, int at, int& pos);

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
  [[gnu::always_inline]] bool enterLoopBody(const Loop& loop, int pos) {
    for (int g = loop.firstGroup; g < loop.firstGroup + loop.groupCount; ++g) {
      if (!setSlot(2 * g, -1) || !setSlot(2 * g + 1, -1)) return false;
    }
    return setSlot(loop.startSlot, pos);
  }

  // The places where a star's run may stop.
  bool followsLiteral(const Star& star, int at) const;
  int greedyStop(const Star& star, int low, int high) const;
  int lazyStop(const Star& star, int runStart, int at) const;
  int lazyCandidate(const Star& star, int runStart, int at) const;

  // A loop head's state: the position and the loop (the key's first word, its place), and the counts of
  // the loop and of those around it. Nothing else decides whether the rest of the pattern can match from
  // there, but for the captures that back-references read, which the key holds too: other captures are
  // only recorded, and a loop's count matters only up to its minimum (or its maximum when it has one).
  // Of a loop around, the start of its current iteration matters only as whether it is the position now
  // (positions never go back within a lookahead or outside all of them, so only then can the iteration
  // still end empty). Each key has the same number of words (the most any loop needs), padded with 0.
  // Writes the key of `loop`'s head at `pos` to `key` (Program::memoStride words).
  void memoKey(const Loop& loop, int loopIndex, int pos, std::uint64_t* key) const;
  // After a greedy run, the places from which the rest of the pattern failed, per state of the loops
  // around it: one range [low, high] per state (the value word, low in its upper half), grown as the run
  // gives units back. Only places past the run's start count: there no iteration can still be empty.
  void starKey(const Star& star, int starIndex, std::uint64_t* key) const;
  // The last place in [low, stop] from which the rest may still match: `stop` moved down past the noted
  // failures; below `low` when there is none.
  int skipFailedStops(const Star& star, int starIndex, int runStart, int low, int stop);
  void noteFailedStop(const Star& star, int starIndex, int at);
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
  void setCheck();
  void weighMemo();

  const Program& program_;
  // The program's tables, copied out of it: the instruction loop reads them on every step.
  const Inst* code_;
  const CharSet* sets_;
  const Star* stars_;
  const Loop* loops_;
  const char16_t* fold_;  // canonical forms of all units
  const Unit* text_ = nullptr;
  int length_ = 0;
  std::vector<int> slots_;
  FrameStack stack_;
  std::size_t maxFrames_;
  bool failed_ = false;
  std::uint64_t stepLimit_ = 0;
  std::uint64_t steps_ = 0;  // backtracks_ when the current search began
  std::uint64_t memoAfter_ = kDefaultMemoAfter;
  std::uint64_t backtracks_ = 0;  // over the current subject
  // The count of backtracking steps at which the next bound applies (the memo starts, or the step
  // limit is passed), so that the loop tests one number per step.
  std::uint64_t checkAt_ = ~std::uint64_t{0};
  bool memoOn_ = false;
  // The step at which the memo starts (memoAfter_), or starts again after weighMemo stopped it.
  std::uint64_t memoResumeAt_ = kDefaultMemoAfter;
  // States looked up in the memo and found among its notes, since the memo was last weighed.
  static constexpr std::uint64_t kMemoWindow = 4096;
  std::uint64_t memoWindowLooks_ = 0, memoWindowHits_ = 0;
  MemoSet memo_;                            // loop states, see memoKey
  MemoSet starMemo_;                        // places after greedy runs, see starKey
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
  // Per star without a maximum: a range [from, to] of starting places from which a lazy run is known
  // to find no place to stop (set by an earlier failed scan over the same subject). Any start inside
  // it fails the same way, which keeps a search whose attempts all scan to the same line end linear.
  mutable std::vector<std::pair<int, int>> lazyFailures_;
};
