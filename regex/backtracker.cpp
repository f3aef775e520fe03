// Backtracker: the instruction loop and the instructions that take more than a line, the backtracking
// that pops the stack, the places where a star's run may stop, and the memos.
//
// A failed instruction pops the stack: undo entries restore slots, a choice entry resumes at its
// instruction and position, a lookahead entry ends its lookahead (a negative one then succeeds), and a
// star entry gives its run of units one unit less (greedy) or more (lazy) and resumes after it. An
// instruction that cannot push (the stack is full) or passes the step bound sets failed_, and the
// backtracking that follows stops the run.
#include "regex/backtracker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "regex/caseTable.h"
#include "regex/unitScan.h"

namespace {

// The state part of a memo key: values written one after another as a stream of bits over zeroed words.
struct KeyBits {
  std::uint64_t* word;
  int used = 0;  // bits of *word taken
  void put(std::uint64_t value, int bits) {
    if (used == 64) {
      ++word;
      used = 0;
    }
    *word |= value << used;
    if (used + bits > 64) {
      *++word = value >> (64 - used);
      used += bits - 64;
    } else {
      used += bits;
    }
  }
};

}  // namespace

template <class Unit>
Backtracker<Unit>::Backtracker(const Program& program)
    : program_(program),
      code_(program.code.data()),
      sets_(program.sets.data()),
      stars_(program.stars.data()),
      loops_(program.loops.data()),
      fold_(canonicalTable()),
      slots_(static_cast<std::size_t>(program.slotCount), -1),
      maxFrames_(kDefaultMemoryLimit / sizeof(Frame)),
      memoBytes_(kDefaultMemoryLimit / 4),
      key_(program.memoStride, 0),
      slotMark_(static_cast<std::size_t>(program.slotCount), 0) {}

template <class Unit>
void Backtracker<Unit>::setMemoryLimit(std::size_t bytes) {
  maxFrames_ = std::max<std::size_t>(bytes / sizeof(Frame), 16);
  memoBytes_ = bytes / 4;
}

template <class Unit>
void Backtracker<Unit>::startSubject(const Unit* text, std::size_t length) {
  text_ = text;
  length_ = static_cast<int>(length);
  lazyFailures_.assign(program_.stars.size(), {1, 0});
  memo_.reset(program_.memoStride, memoBytes_);
  lookPaths_.clear();
  lookNotingEnds_ = lookNotesFound_ = 0;
  lookNotesOn_ = true;
  starMemo_.reset(program_.memoStride, memoBytes_ / 4);
  backtracks_ = 0;
  memoOn_ = memoAfter_ == 0;
  memoResumeAt_ = memoAfter_;
  memoWindowLooks_ = memoWindowHits_ = 0;
}

template <class Unit>
void Backtracker<Unit>::startSearch() {
  failed_ = false;
  steps_ = backtracks_;  // where this search's steps begin
  setCheck();
}

template <class Unit>
MatchResult Backtracker<Unit>::attempt(int start, int pc, int pos, std::vector<int>& captures) {
  const bool found = run(start, pc, pos);
  if (!found && !failed_) return MatchResult::NotFound;  // the stack is empty, every slot restored
  if (found) {
    const auto count = static_cast<std::ptrdiff_t>(2 * (program_.groupCount + 1));
    captures.assign(slots_.begin(), slots_.begin() + count);
  }
  stack_.clear();
  pendingMemo_.clear();
  std::fill(slots_.begin(), slots_.end(), -1);
  return found ? MatchResult::Found : MatchResult::Failed;
}

template <class Unit>
bool Backtracker<Unit>::run(int start, int pc, int pos) {
  // Local copies of the tables, which the compiler would otherwise reload after every stack write.
  const Inst* code = code_;
  const CharSet* sets = sets_;
  const char16_t* fold = fold_;
  const int groupStartSlot = program_.groupStartSlot;
  const Unit* s = text_;
  const int length = length_;
  for (;;) {
    const Inst& in = code[pc];
    bool ok = true;
    switch (in.op) {
      case Op::Char:
        ok = pos < length && s[pos] == in.a;
        ++pos;
        ++pc;
        break;
      case Op::Char2:
        ok = pos < length && (s[pos] == in.a || s[pos] == in.b);
        ++pos;
        ++pc;
        break;
      case Op::Literal:
        ok = literal(in, pos);
        ++pc;
        break;
      case Op::CharFold:
        ok = pos < length && fold[s[pos]] == in.a;
        ++pos;
        ++pc;
        break;
      case Op::Set:
        ok = pos < length && sets[in.a].contains(s[pos]);
        ++pos;
        ++pc;
        break;
      case Op::LineStart:
      case Op::LineEnd:
      case Op::LineStartMulti:
      case Op::LineEndMulti:
      case Op::WordBoundary:
      case Op::NotWordBoundary:
        ok = assertion(in.op, pos);
        ++pc;
        break;
      case Op::Split:
        ok = push(kChoice, in.a, pos);
        ++pc;
        break;
      case Op::SplitJump:
        ok = push(kChoice, pc + 1, pos);
        pc = in.a;
        break;
      case Op::Jump:
        pc = in.a;
        break;
      case Op::Open:
        ok = setSlot(groupStartSlot + in.a, pos);
        ++pc;
        break;
      case Op::Close:
        ok = setSlot(2 * in.a, slots_[static_cast<std::size_t>(groupStartSlot + in.a)]) && setSlot(2 * in.a + 1, pos);
        ++pc;
        break;
      case Op::Backref:
      case Op::BackrefFold:
        ok = backref(in, pos);
        ++pc;
        break;
      case Op::LookBegin:
        ok = push(kLook, pc, pos);
        ++pc;
        break;
      case Op::LookEnd:
        ok = lookEnd(pc, pos);
        break;
      case Op::LoopInit:
        ok = setSlot(loops_[in.a].countSlot, 0);
        ++pc;
        break;
      case Op::LoopHead:
        ok = loopHead(in.a, pc, pos);
        break;
      case Op::LoopBody:
        ok = enterLoopBody(loops_[in.a], pos);
        ++pc;
        break;
      case Op::LoopTail:
        ok = loopTail(in, pc, pos);
        break;
      case Op::Star:
        ok = runStar(pc, pos);
        break;
      case Op::Match:
        slots_[0] = start;
        slots_[1] = pos;
        return true;
    }
    if (!ok && !backtrack(pc, pos)) return false;
  }
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::backtrack(int& pc, int& pos) {
  if (failed_) return false;  // the instruction stopped the run
  for (;;) {
    if (stack_.empty()) return false;
    if (++backtracks_ >= checkAt_) [[unlikely]] {
      if (!passCheck()) return false;
    }
    const Frame f = stack_.back();
    stack_.pop_back();
    switch (f.kind) {
      case kUndo:
        slots_[static_cast<std::size_t>(f.a)] = f.b;
        continue;
      case kMemo: {
        // Everything from this loop state has failed.
        const std::size_t at = static_cast<std::size_t>(f.c) * program_.memoStride;
        memo_.insert(&pendingMemo_[at]);
        pendingMemo_.resize(at);
        continue;
      }
      case kChoice:
        pc = f.a;
        pos = f.b;
        return true;
      case kStarMemo:
        // The rest of the pattern failed from this place after the run.
        noteFailedStop(stars_[f.a], f.a, f.b);
        continue;
      case kLook:
        if (code_[f.a].b == 0) continue;  // the body of a positive lookahead failed: so does it
        pos = f.b;                        // the body of a negative lookahead failed: it succeeds
        pc = code_[f.a].a + 1;
        return true;
      case kStarGreedy:
        // The run gives back units, down to the next place where the rest may match.
        if (resumeGreedy(f.a, f.b - stars_[code_[f.a].a].min, f.b, f.c - 1, pos)) {
          pc = f.a + 1;
          return true;
        }
        break;
      default: {
        // A lazy run takes one more unit, if it may, and stops at the next place the follow set accepts.
        const Star& star = stars_[code_[f.a].a];
        const long long limit =
            star.max == kUnbounded ? static_cast<long long>(length_) : static_cast<long long>(f.b) + star.max;
        if (f.c < limit && f.c < length_ && sets_[star.set].contains(text_[f.c]) &&
            resumeLazy(f.a, f.b, f.c + 1, pos)) {
          pc = f.a + 1;
          return true;
        }
        break;
      }
    }
    if (failed_) return false;
  }
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::assertion(Op op, int pos) const {
  const Unit* s = text_;
  switch (op) {
    case Op::LineStart:
      return pos == 0;
    case Op::LineEnd:
      return pos == length_;
    case Op::LineStartMulti:
      return pos == 0 || isLineTerminator(s[pos - 1]);
    case Op::LineEndMulti:
      return pos == length_ || isLineTerminator(s[pos]);
    default: {
      const bool before = pos > 0 && isWordUnit(s[pos - 1]);
      const bool after = pos < length_ && isWordUnit(s[pos]);
      return (before != after) == (op == Op::WordBoundary);
    }
  }
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::literal(const Inst& in, int& pos) const {
  const std::u16string& units = program_.literals[static_cast<std::size_t>(in.a)];
  const int n = static_cast<int>(units.size());
  if (pos + n > length_) return false;
  const Unit* s = text_ + pos;
  pos += n;
  if constexpr (sizeof(Unit) == 1) {
    // ASCII text: all units compared at once, without the case table.
    const Program::AsciiLiteral& ascii = program_.asciiLiterals[static_cast<std::size_t>(in.a)];
    if (!ascii.lower.empty()) return asciiEqual(s, ascii.lower.data(), ascii.mask.data(), static_cast<std::size_t>(n));
  }
  return unitsEqual(s, units.data(), static_cast<std::size_t>(n), in.b != 0 ? fold_ : nullptr);
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::backref(const Inst& in, int& pos) const {
  const int from = slots_[static_cast<std::size_t>(2 * in.a)];
  const int to = slots_[static_cast<std::size_t>(2 * in.a + 1)];
  if (from < 0 || to < 0) return true;  // a group that took no part matches the empty text
  const int n = to - from;
  if (pos + n > length_) return false;
  const Unit* s = text_;
  const int at = pos;
  pos += n;
  if (in.op == Op::Backref) return std::equal(s + from, s + to, s + at);
  for (int k = 0; k < n; ++k) {
    if (fold_[s[from + k]] != fold_[s[at + k]]) return false;
  }
  return true;
}

template <class Unit>
bool Backtracker<Unit>::lookEnd(int& pc, int& pos) {
  // The innermost open lookahead is the topmost lookahead entry: inner ones have ended.
  std::size_t m = stack_.size();
  while (stack_[--m].kind != kLook) {
  }
  const Frame look = stack_[m];
  // The path through the body counts as that many steps: a later entry of the lookahead may walk it
  // again, which is what the memo's notes of successes spare.
  backtracks_ += stack_.size() - m;
  if (backtracks_ >= checkAt_ && !passCheck()) return false;
  const bool negative = code_[look.a].b != 0;
  settleLookahead(m, negative);
  if (negative) return false;  // the body of a negative lookahead matched
  pos = look.b;
  ++pc;
  return true;
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::loopHead(int loopIndex, int& pc, int pos) {
  const Loop& loop = loops_[loopIndex];
  const int count = slots_[static_cast<std::size_t>(loop.countSlot)];
  const long long owed = count < loop.min ? static_cast<long long>(loop.min - count) * loop.bodyMinLength : 0;
  // The iterations still owed and the rest of the pattern need more text than is left.
  if (owed + loop.tailMinLength > length_ - pos) return false;
  if (memoOn_ && loop.memo) {
    std::uint64_t* key = key_.data();
    memoKey(loop, loopIndex, pos, key);
    // The looks of a loop whose successes are noted are not weighed, but what they find is: an entry of
    // its lookahead finds nothing until an earlier one has ended, and then spares a whole walk of the
    // body at once.
    const bool weighed = loop.lookEnd < 0;
    if (weighed && ++memoWindowLooks_ == kMemoWindow) weighMemo();
    if (const std::uint64_t* noted = memo_.find(key)) {
      ++memoWindowHits_;
      if (*noted == MemoSet::kEmpty) return false;  // the rest of the pattern failed from this very state before
      // From this state the lookahead's body reached its end before: the same path would set the same
      // captures and get there again.
      if (!takeNotedPath(*noted)) return false;
      pc = loop.lookEnd;
      return true;
    }
    if (!push(kMemo, loopIndex, pos, static_cast<std::int32_t>(pendingMemo_.size() / program_.memoStride)))
      return false;
    pendingMemo_.insert(pendingMemo_.end(), key, key + program_.memoStride);
  }
  // Into the body at once: its LoopBody instruction is only run by a lazy loop's choice.
  if (count < loop.min) {
    if (!enterLoopBody(loop, pos)) return false;
    pc = loop.bodyPc + 1;
  } else if (loop.max != kUnbounded && count >= loop.max) {
    pc = loop.exitPc;
  } else if (loop.greedy) {
    if (!push(kChoice, loop.exitPc, pos) || !enterLoopBody(loop, pos)) return false;
    pc = loop.bodyPc + 1;
  } else {
    if (!push(kChoice, loop.bodyPc, pos)) return false;
    pc = loop.exitPc;
  }
  return true;
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::loopTail(const Inst& in, int& pc, int pos) {
  const Loop& loop = loops_[in.a];
  const int count = slots_[static_cast<std::size_t>(loop.countSlot)];
  // An empty iteration once the minimum is reached fails.
  if (count >= loop.min && pos == slots_[static_cast<std::size_t>(loop.startSlot)]) return false;
  if (!setSlot(loop.countSlot, count + 1)) return false;
  pc = in.b;
  return true;
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::runStar(int& pc, int& pos) {
  const Star& star = stars_[code_[pc].a];
  const CharSet& set = sets_[star.set];
  if (star.optionalUnit) {
    // The unit if it is there, with the choice of doing without it.
    if (pos < length_ && set.contains(text_[pos])) {
      if (!push(kStarGreedy, pc, pos, pos + 1)) return false;
      ++pos;
    }
    ++pc;
    return true;
  }
  const int room = length_ - pos;
  if (star.min > room) return false;
  const int runStart = pos;
  if (star.greedy) {
    const int limit = star.max == kUnbounded ? room : std::min(star.max, room);
    int n = 0;
    if (star.dot) {
      const auto from = static_cast<std::size_t>(pos);
      n = static_cast<int>(scanUnits(text_, from, from + static_cast<std::size_t>(limit), nullptr, 0, true)) - pos;
    } else {
      while (n < limit && set.contains(text_[pos + n])) ++n;
    }
    if (n < star.min || !resumeGreedy(pc, runStart, runStart + star.min, runStart + n, pos)) return false;
  } else {
    for (int k = 0; k < star.min; ++k) {
      if (!set.contains(text_[pos + k])) return false;
    }
    if (!resumeLazy(pc, runStart, runStart + star.min, pos)) return false;
  }
  ++pc;
  return true;
}

template <class Unit>
[[gnu::always_inline]] inline bool Backtracker<Unit>::resumeGreedy(int pc, int runStart, int low, int high, int& pos) {
  const int index = code_[pc].a;
  const Star& star = stars_[index];
  int stop = star.stopsAnywhere ? high : greedyStop(star, low, high);
  // The lookup may weigh the memo and stop it: the note of the place is asked for afterwards.
  if (memoOn_ && star.memo) stop = skipFailedStops(star, index, runStart, low, stop);
  if (stop < low) return false;
  if (stop > low && !push(kStarGreedy, pc, low, stop)) return false;
  if (memoOn_ && star.memo && stop > runStart && !push(kStarMemo, index, stop)) return false;
  pos = stop;
  return true;
}

template <class Unit>
bool Backtracker<Unit>::resumeLazy(int pc, int runStart, int at, int& pos) {
  const int stop = lazyCandidate(stars_[code_[pc].a], runStart, at);
  if (stop < 0 || !push(kStarLazy, pc, runStart, stop)) return false;
  pos = stop;
  return true;
}

template <class Unit>
bool Backtracker<Unit>::passCheck() {
  if (backtracks_ >= memoResumeAt_) memoOn_ = true;
  if (stepLimit_ != 0 && backtracks_ - steps_ > stepLimit_) {
    failed_ = true;
    return false;
  }
  setCheck();
  return true;
}

template <class Unit>
void Backtracker<Unit>::setCheck() {
  checkAt_ = ~std::uint64_t{0};
  if (!memoOn_) checkAt_ = std::max(memoResumeAt_, backtracks_ + 1);
  if (stepLimit_ != 0) checkAt_ = std::min(checkAt_, steps_ + stepLimit_ + 1);
}

template <class Unit>
void Backtracker<Unit>::memoKey(const Loop& loop, int loopIndex, int pos, std::uint64_t* key) const {
  const Loop* loops = loops_;
  const int* slots = slots_.data();
  std::fill(key, key + program_.memoStride, 0);
  key[0] = static_cast<std::uint64_t>(pos) << 32 | static_cast<std::uint32_t>(loopIndex);
  KeyBits bits{key + 1};
  auto count = [&](const Loop& l) {
    const int c = slots[l.countSlot];
    return static_cast<std::uint64_t>(l.max == kUnbounded ? std::min(c, l.min) : c);
  };
  bits.put(count(loop), loop.countBits);
  for (int around = loop.memoParent; around >= 0; around = loops[around].memoParent) {
    const Loop& o = loops[around];
    bits.put(count(o), o.countBits);
    bits.put(slots[o.startSlot] == pos ? 1 : 0, 1);
  }
  for (int slot : program_.memoSlots[static_cast<std::size_t>(loop.memoSlotList)])
    bits.put(static_cast<std::uint32_t>(slots[slot] + 1), 32);
}

template <class Unit>
void Backtracker<Unit>::starKey(const Star& star, int starIndex, std::uint64_t* key) const {
  const Loop* loops = loops_;
  const int* slots = slots_.data();
  std::fill(key, key + program_.memoStride, 0);
  key[0] = std::uint64_t{1} << 63 | static_cast<std::uint32_t>(starIndex);  // no loop place has the top bit
  KeyBits bits{key + 1};
  for (int around = star.memoLoop; around >= 0; around = loops[around].memoParent) {
    const Loop& o = loops[around];
    const int c = slots[o.countSlot];
    bits.put(static_cast<std::uint64_t>(o.max == kUnbounded ? std::min(c, o.min) : c), o.countBits);
  }
  for (int slot : program_.memoSlots[static_cast<std::size_t>(star.memoSlotList)])
    bits.put(static_cast<std::uint32_t>(slots[slot] + 1), 32);
}

template <class Unit>
int Backtracker<Unit>::skipFailedStops(const Star& star, int starIndex, int runStart, int low, int stop) {
  if (stop <= runStart) return stop;
  std::uint64_t* key = key_.data();
  starKey(star, starIndex, key);
  if (++memoWindowLooks_ == kMemoWindow) weighMemo();
  const std::uint64_t* range = starMemo_.find(key);
  if (!range || *range == MemoSet::kEmpty) return stop;
  const auto from = static_cast<int>(*range >> 32), to = static_cast<int>(*range & 0xFFFFFFFF);
  if (stop < from || stop > to) return stop;
  ++memoWindowHits_;
  // The run's start itself stays: the note says nothing of it (an iteration that began there would
  // end empty).
  const int below = std::max(from - 1, runStart);
  return below < low ? low - 1 : greedyStop(star, low, below);
}

template <class Unit>
void Backtracker<Unit>::weighMemo() {
  // Few states found among the notes: looking them up and noting them costs more than it saves. The
  // memo rests for as many steps as the subject has taken so far (its notes kept), so that at worst it
  // doubles the time of a search that does not need it, and then tries again.
  if (memoWindowHits_ * 16 < memoWindowLooks_ && memoOn_) {
    memoOn_ = false;
    memoResumeAt_ = 2 * backtracks_ + 1;
    setCheck();
  }
  memoWindowLooks_ = memoWindowHits_ = 0;
}

template <class Unit>
void Backtracker<Unit>::noteFailedStop(const Star& star, int starIndex, int at) {
  std::uint64_t* key = key_.data();
  starKey(star, starIndex, key);
  std::uint64_t* range = starMemo_.insert(key);
  if (!range) return;
  const auto place = static_cast<std::uint64_t>(at);
  if (*range != MemoSet::kEmpty) {
    const std::uint64_t from = *range >> 32, to = *range & 0xFFFFFFFF;
    if (place + 1 == from) {
      *range = place << 32 | to;
      return;
    }
    if (place == to + 1) {
      *range = from << 32 | place;
      return;
    }
    if (place >= from && place <= to) return;
  }
  *range = place << 32 | place;
}

// Whether the star's follow literal stands at `at`.
template <class Unit>
bool Backtracker<Unit>::followsLiteral(const Star& star, int at) const {
  // Only the first few units: enough to pass over the wrong places; the code after the star checks all.
  const std::u16string& literal = star.followLiteral;
  const auto n = static_cast<int>(std::min<std::size_t>(literal.size(), 4));
  if (n == 0) return true;
  if (at + n > length_) return false;
  return unitsEqual(text_ + at, literal.data(), static_cast<std::size_t>(n), program_.ignoreCase ? fold_ : nullptr);
}

// The last position in [low, high] where the unit may end a greedy run: one that the follow set
// accepts and where the follow literal stands (any position when there are neither); low - 1 when
// there is none.
template <class Unit>
int Backtracker<Unit>::greedyStop(const Star& star, int low, int high) const {
  int p = high;
  if (star.follow >= 0) {
    const CharSet& follow = sets_[star.follow];
    if (p >= length_) p = length_ - 1;
    while (p >= low && (!follow.contains(text_[p]) || !followsLiteral(star, p))) --p;
    return p;
  }
  while (p >= low && !followsLiteral(star, p)) --p;
  return p;
}

// lazyStop, passing over the places where the follow literal is missing.
template <class Unit>
int Backtracker<Unit>::lazyCandidate(const Star& star, int runStart, int at) const {
  const CharSet& set = sets_[star.set];
  const bool unbounded = star.max == kUnbounded;
  const long long limit = unbounded ? static_cast<long long>(length_) : static_cast<long long>(runStart) + star.max;
  std::pair<int, int>& known = lazyFailures_[static_cast<std::size_t>(&star - program_.stars.data())];
  if (unbounded && at >= known.first && at <= known.second) return -1;
  if constexpr (sizeof(Unit) == 1) {
    // Bytes, a dot run and a follow literal of ASCII bytes: scan for the follow units and the line
    // ends at once, and test the whole literal at each place found.
    const std::string& lower = star.followAscii.lower;
    if (unbounded && star.dot && star.follow >= 0 && star.followUnitCount > 0 && !lower.empty() &&
        star.followUnits[0] < 256 && star.followUnits[star.followUnitCount - 1] < 256) {
      const CharSet& follow = sets_[star.follow];
      const auto a = static_cast<unsigned char>(star.followUnits[0]);
      const auto b = static_cast<unsigned char>(star.followUnits[star.followUnitCount - 1]);
      const std::size_t n = lower.size();
      const auto length = static_cast<std::size_t>(length_);
      for (auto p = static_cast<std::size_t>(at);;) {
        const std::size_t q = scanFourBytes(text_, p, length, a, b, '\n', '\r');
        if (q >= length) {
          known = {at, length_};
          return -1;
        }
        const bool lineEnd = text_[q] == '\n' || text_[q] == '\r';
        if (follow.contains(text_[q]) && q + n <= length &&
            asciiEqual(text_ + q, lower.data(), star.followAscii.mask.data(), n)) {
          return static_cast<int>(q);
        }
        if (lineEnd) {
          known = {at, static_cast<int>(q)};  // the run cannot pass the line end
          return -1;
        }
        p = q + 1;
      }
    }
  }
  for (int p = at;;) {
    const int from = p;
    p = lazyStop(star, runStart, p);
    if (p >= 0 && followsLiteral(star, p)) return p;
    if (p >= 0 && p < limit && p < length_ && set.contains(text_[p])) {
      ++p;  // not here: the run takes one more unit
      continue;
    }
    if (unbounded) {
      // No place from `at` to the end of the run: note the range for later attempts.
      int end = p >= 0 ? p : from;
      if (star.dot) {
        end = static_cast<int>(
            scanUnits(text_, static_cast<std::size_t>(end), static_cast<std::size_t>(length_), nullptr, 0, true));
      } else {
        while (end < length_ && set.contains(text_[end])) ++end;
      }
      known = {at, end};
    }
    return -1;
  }
}

// The first position at or after `at` where a lazy run that began at `runStart` may stop, or -1: the
// units between must all belong to the star's set, and the run may not pass its maximum.
template <class Unit>
int Backtracker<Unit>::lazyStop(const Star& star, int runStart, int at) const {
  const CharSet& set = sets_[star.set];
  const long long limit =
      star.max == kUnbounded ? static_cast<long long>(length_) : static_cast<long long>(runStart) + star.max;
  if (star.follow < 0) return at;
  const CharSet& follow = sets_[star.follow];
  int p = at;
  if constexpr (sizeof(Unit) == 1) {
    // Bytes: one vector scan for the follow units (those that can be bytes) and the line ends.
    if (star.dot && star.followUnitCount > 0 && star.followUnits[0] < 256 &&
        star.followUnits[star.followUnitCount - 1] < 256) {
      const auto a = static_cast<unsigned char>(star.followUnits[0]);
      const auto b = static_cast<unsigned char>(star.followUnits[star.followUnitCount - 1]);
      const auto q = static_cast<int>(
          scanFourBytes(text_, static_cast<std::size_t>(p), static_cast<std::size_t>(length_), a, b, '\n', '\r'));
      if (q >= length_ || q > limit || !follow.contains(text_[q])) return -1;
      return q;
    }
  }
  if (star.dot && star.followUnitCount > 0) {
    // The first few units one by one through the stop table, the rest with a vector scan.
    const std::vector<unsigned char>& stop = star.stopTable;
    const int near = std::min(length_, p + 24);
    while (p < near && text_[p] < 256 && !stop[text_[p]]) ++p;
    if (p < near && (text_[p] >= 256 ? !isLineTerminator(text_[p]) && !follow.contains(text_[p]) : false)) {
      ++p;  // a unit above 255 that neither stops nor ends the run: leave the rest to the vector scan
    } else if (p < near || p == length_) {
      if (p >= length_ || p > limit || !follow.contains(text_[p])) return -1;
      return p;
    }
    const auto q = static_cast<int>(scanUnits(text_, static_cast<std::size_t>(p), static_cast<std::size_t>(length_),
                                              star.followUnits, star.followUnitCount, true));
    if (q >= length_ || q > limit || !follow.contains(text_[q])) return -1;
    return q;
  }
  for (;;) {
    if (p < length_ && follow.contains(text_[p])) return p;
    if (p >= limit || p >= length_ || !set.contains(text_[p])) return -1;
    ++p;
  }
}

template <class Unit>
std::uint32_t Backtracker<Unit>::nextSlotMark() {
  if (++slotMarkNow_ == 0) {
    std::fill(slotMark_.begin(), slotMark_.end(), 0);
    slotMarkNow_ = 1;
  }
  return slotMarkNow_;
}

template <class Unit>
void Backtracker<Unit>::noteLookSuccesses(std::size_t from, bool negative) {
  if (!lookNotesOn_) return;
  const std::uint32_t mark = nextSlotMark();
  bool noted = false;
  // The slots of captures and group starts; the loop registers after them are dead once the lookahead
  // has ended (every use of them inside it follows the instruction that sets them).
  const int groupSlots = program_.groupStartSlot + program_.groupCount + 1;
  const std::size_t pathBound = memoBytes_ / 4 / sizeof(std::int32_t);
  lookWritten_.clear();
  for (std::size_t k = stack_.size(); k-- > from;) {
    const Frame& f = stack_[k];
    if (f.kind == kUndo) {
      if (f.a < groupSlots && slotMark_[static_cast<std::size_t>(f.a)] != mark) {
        slotMark_[static_cast<std::size_t>(f.a)] = mark;
        lookWritten_.push_back(f.a);
      }
      continue;
    }
    if (f.kind != kMemo) continue;
    const Loop& loop = program_.loops[static_cast<std::size_t>(f.a)];
    const std::size_t written = negative ? 0 : lookWritten_.size();
    if (loop.lookEnd < 0 || lookPaths_.size() + 1 + 2 * written > pathBound) continue;
    const std::size_t at = lookPaths_.size();
    lookPaths_.push_back(static_cast<std::int32_t>(written));
    for (std::size_t w = 0; w < written; ++w) {
      const int slot = lookWritten_[w];
      const int group = slot / 2;
      // The start of a group that was open at the state is the one it had then.
      const bool open = slot < program_.groupStartSlot && slot % 2 == 0 &&
                        std::find(loop.openGroups.begin(), loop.openGroups.end(), group) != loop.openGroups.end();
      lookPaths_.push_back(open ? ~slot : slot);
      lookPaths_.push_back(slots_[static_cast<std::size_t>(slot)]);
    }
    std::uint64_t* value = memo_.insert(&pendingMemo_[static_cast<std::size_t>(f.c) * program_.memoStride]);
    if (value) {
      *value = at;
      noted = true;
    } else {
      lookPaths_.resize(at);
    }
  }
  if (noted && ++lookNotingEnds_ >= kLookNotesTried && lookNotesFound_ * 16 < lookNotingEnds_) lookNotesOn_ = false;
}

template <class Unit>
bool Backtracker<Unit>::takeNotedPath(std::uint64_t at) {
  ++lookNotesFound_;
  const std::int32_t* path = lookPaths_.data() + at;
  for (int k = 0; k < path[0]; ++k) {
    int slot = path[1 + 2 * k], value = path[2 + 2 * k];
    if (slot < 0) {
      slot = ~slot;
      value = slots_[static_cast<std::size_t>(program_.groupStartSlot + slot / 2)];
    }
    if (!setSlot(slot, value)) return false;
  }
  return true;
}

template <class Unit>
void Backtracker<Unit>::settleLookahead(std::size_t look, bool negative) {
  for (std::size_t k = look + 1; k < stack_.size(); ++k) {
    if (stack_[k].kind == kMemo) {
      noteLookSuccesses(k, negative);
      pendingMemo_.resize(static_cast<std::size_t>(stack_[k].c) * program_.memoStride);
      break;
    }
  }
  if (negative) {
    while (stack_.size() > look) {
      const Frame& f = stack_.back();
      if (f.kind == kUndo) slots_[static_cast<std::size_t>(f.a)] = f.b;
      stack_.pop_back();
    }
    return;
  }
  // A positive lookahead keeps its captures but no choice inside it: nothing in it is backtracked into.
  // Of a slot's undo entries only the first is kept, which holds its value from before the lookahead:
  // backtracking over the later ones would only be overwritten by it. So a lookahead that an outer loop
  // enters again and again leaves a few entries each time, not one per change its body made.
  const std::uint32_t mark = nextSlotMark();
  std::size_t out = look;
  for (std::size_t k = look + 1; k < stack_.size(); ++k) {
    const Frame& f = stack_[k];
    if (f.kind != kUndo || slotMark_[static_cast<std::size_t>(f.a)] == mark) continue;
    slotMark_[static_cast<std::size_t>(f.a)] = mark;
    stack_[out++] = f;
  }
  stack_.resize(out);
}

template class Backtracker<char16_t>;
template class Backtracker<unsigned char>;
