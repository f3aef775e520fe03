// Matcher: the instruction loop, the backtrack stack, the memo of failed states and the search for a
// match's start. The chain engine is in regexChain.cpp.
//
// A failed instruction pops the stack: undo entries restore slots, a choice entry resumes at its
// instruction and position, a lookahead entry ends its lookahead (a negative one then succeeds), and a
// star entry gives its run of units one unit less (greedy) or more (lazy) and resumes after it.
#include "regex/regexMatch.h"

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
BasicMatcher<Unit>::BasicMatcher(const Program& program)
    : program_(program),
      slots_(static_cast<std::size_t>(program.slotCount), -1),
      maxFrames_(kDefaultMemoryLimit / sizeof(Frame)),
      memoBytes_(kDefaultMemoryLimit / 4),
      slotMark_(static_cast<std::size_t>(program.slotCount), 0),
      fold_(canonicalTable()) {
  key_.assign(program.memoStride, 0);
  chainEnabled_ = !program.chain.literals.empty();
}

template <class Unit>
void BasicMatcher<Unit>::setMemoryLimit(std::size_t bytes) {
  maxFrames_ = std::max<std::size_t>(bytes / sizeof(Frame), 16);
  memoBytes_ = bytes / 4;
}

template <class Unit>
std::size_t BasicMatcher<Unit>::nextCandidate(std::size_t from) const {
  const std::size_t length = static_cast<std::size_t>(length_);
  const std::u16string& prefix = program_.prefix;
  if (!prefix.empty() && !program_.prefixScan.empty()) {
    const std::size_t n = prefix.size();
    const int scanCount = static_cast<int>(program_.prefixScan.size());
    for (std::size_t k = from + program_.prefixScanAt; k + n - program_.prefixScanAt <= length; ++k) {
      if constexpr (sizeof(Unit) == 1) {
        if (program_.prefixScan.size() <= 2 && program_.prefixScan.back() < 256) {
          const auto a = static_cast<unsigned char>(program_.prefixScan.front()),
                     b = static_cast<unsigned char>(program_.prefixScan.back());
          k = scanFourBytes(text_, k, length, a, b, a, b);
        } else {
          k = scanUnits(text_, k, length, program_.prefixScan.data(), scanCount, false);
        }
      } else {
        k = scanUnits(text_, k, length, program_.prefixScan.data(), scanCount, false);
      }
      if (k + n - program_.prefixScanAt > length) break;
      const std::size_t start = k - program_.prefixScanAt;
      if constexpr (sizeof(Unit) == 1) {
        if (!program_.prefixAscii.lower.empty()) {
          if (asciiEqual(text_ + start, program_.prefixAscii.lower.data(), program_.prefixAscii.mask.data(), n))
            return start;
          continue;
        }
      }
      std::size_t i = 0;
      if (program_.ignoreCase) {
        while (i < n && fold_[text_[start + i]] == prefix[i]) ++i;
      } else {
        while (i < n && text_[start + i] == prefix[i]) ++i;
      }
      if (i == n) return start;
    }
    return length + 1;
  }
  if (program_.startSet >= 0) {
    const CharSet& set = program_.sets[static_cast<std::size_t>(program_.startSet)];
    std::size_t k = set.empty() ? length : from;
    while (k < length && !set.contains(text_[k])) ++k;
    return k < length || (program_.startAtEnd && k == length) ? k : length + 1;
  }
  return from;
}

template <class Unit>
void BasicMatcher<Unit>::startSubject(const Unit* subject, std::size_t length) {
  text_ = subject;
  length_ = static_cast<int>(length);
  lazyFailures_.assign(program_.stars.size(), {1, 0});
  chainFailures_.assign(program_.chain.runGroups.size(), {1, 0});
  memo_.reset(program_.memoStride, memoBytes_);
  lookPaths_.clear();
  lookNotingEnds_ = lookNotesFound_ = 0;
  lookNotesOn_ = true;
  starMemo_.reset(program_.memoStride, memoBytes_ / 4);
  requiredKnown_ = false;
  backtracks_ = 0;
  memoOn_ = memoAfter_ == 0;
  memoResumeAt_ = memoAfter_;
  memoWindowLooks_ = memoWindowHits_ = 0;
}

template <class Unit>
bool BasicMatcher<Unit>::passCheck() {
  if (backtracks_ >= memoResumeAt_) memoOn_ = true;
  if (stepLimit_ != 0 && backtracks_ - steps_ > stepLimit_) {
    failed_ = true;
    return false;
  }
  setCheck();
  return true;
}

template <class Unit>
void BasicMatcher<Unit>::setCheck() {
  checkAt_ = ~std::uint64_t{0};
  if (!memoOn_) checkAt_ = std::max(memoResumeAt_, backtracks_ + 1);
  if (stepLimit_ != 0) checkAt_ = std::min(checkAt_, steps_ + stepLimit_ + 1);
}

template <class Unit>
void BasicMatcher<Unit>::MemoSet::reset(std::size_t stride, std::size_t maxBytes) {
  stride_ = stride;
  maxSlots_ = 16;
  while (2 * maxSlots_ * (stride + 1) * sizeof(std::uint64_t) <= maxBytes) maxSlots_ *= 2;
  if (slots_ > 0 && used_ == 0) return;  // already empty: keep the table
  words_.clear();
  slots_ = 0;
  used_ = 0;
}

template <class Unit>
std::uint64_t* BasicMatcher<Unit>::MemoSet::find(const std::uint64_t* key) {
  if (used_ == 0) return nullptr;
  for (std::size_t k = home(key);; k = (k + 1) & (slots_ - 1)) {
    std::uint64_t* at = slot(k);
    if (equal(at, key)) return at + stride_;
    if (at[0] == kEmpty) return nullptr;
  }
}

template <class Unit>
void BasicMatcher<Unit>::MemoSet::grow() {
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

template <class Unit>
std::uint64_t* BasicMatcher<Unit>::MemoSet::insert(const std::uint64_t* key) {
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

template <class Unit>
void BasicMatcher<Unit>::memoKey(const Loop& loop, int loopIndex, int pos, std::uint64_t* key) const {
  const Loop* loops = program_.loops.data();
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
void BasicMatcher<Unit>::starKey(const Star& star, int starIndex, std::uint64_t* key) const {
  const Loop* loops = program_.loops.data();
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
int BasicMatcher<Unit>::skipFailedStops(const Star& star, int starIndex, int runStart, int low, int stop) {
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
void BasicMatcher<Unit>::weighMemo() {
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
void BasicMatcher<Unit>::noteFailedStop(const Star& star, int starIndex, int at) {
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

template <class Unit>
int BasicMatcher<Unit>::requiredLimit() {
  if (requiredKnown_) return requiredLimit_;
  requiredKnown_ = true;
  requiredLimit_ = length_;
  for (int index : program_.requiredSets) {
    const CharSet& set = program_.sets[static_cast<std::size_t>(index)];
    int p = length_ - 1;
    // Byte text is ASCII: a set without an ASCII unit is missing from all of it.
    if (sizeof(Unit) == 1 && set.ranges()[0].first >= 0x80) p = -1;
    while (p >= 0 && !set.contains(text_[p])) --p;
    requiredLimit_ = std::min(requiredLimit_, p);
  }
  return requiredLimit_;
}

template <class Unit>
MatchResult BasicMatcher<Unit>::search(const Unit* subject, std::size_t length, std::size_t from,
                                       std::vector<int>& captures) {
  // Positions are ints with room for the arithmetic on them; a larger subject cannot be run.
  if (length > static_cast<std::size_t>(kMaxSubjectUnits)) return MatchResult::Failed;
  startSubject(subject, length);
  return searchFrom(from, captures);
}

template <class Unit>
MatchResult BasicMatcher<Unit>::searchNext(const Unit* subject, std::size_t length, std::size_t from,
                                           std::vector<int>& captures) {
  if (length > static_cast<std::size_t>(kMaxSubjectUnits)) return MatchResult::Failed;
  if (subject != text_ || static_cast<int>(length) != length_) startSubject(subject, length);
  return searchFrom(from, captures);
}

template <class Unit>
MatchResult BasicMatcher<Unit>::searchFrom(std::size_t from, std::vector<int>& captures) {
  const auto length = static_cast<std::size_t>(length_);
  failed_ = false;
  steps_ = backtracks_;  // where this search's steps begin
  setCheck();
  if (program_.anchored && from > 0) return MatchResult::NotFound;
  // A subject without a unit that every match needs has no match: one scan from its end decides it.
  const int limit = program_.requiredSets.empty() ? length_ : requiredLimit();
  if (static_cast<int>(from) > limit) return MatchResult::NotFound;
  const bool prefixed = !program_.prefix.empty() && !program_.prefixScan.empty();
  const std::size_t count = static_cast<std::size_t>(2 * (program_.groupCount + 1));
  for (std::size_t start = from; start <= length;) {
    start = nextCandidate(start);
    if (start > length || length - start < static_cast<std::size_t>(program_.minLength)) break;
    if (static_cast<int>(start) > limit) break;
    if (chainEnabled_) {
      if (runChain(static_cast<int>(start), prefixed)) {
        captures.assign(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(count));
        return MatchResult::Found;
      }
      ++start;
      continue;
    }
    const bool found = prefixed
                           ? run(static_cast<int>(start), program_.prefixSkipPc,
                                 static_cast<int>(start + (program_.prefixSkipPc > 0 ? program_.prefix.size() : 0)))
                           : run(static_cast<int>(start), 0, static_cast<int>(start));
    if (found) {
      captures.assign(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(count));
      stack_.clear();
      pendingMemo_.clear();
      std::fill(slots_.begin(), slots_.end(), -1);
      return MatchResult::Found;
    }
    if (failed_) {
      stack_.clear();
      pendingMemo_.clear();
      std::fill(slots_.begin(), slots_.end(), -1);
      return MatchResult::Failed;
    }
    if (program_.anchored) break;
    ++start;
  }
  return MatchResult::NotFound;
}

template <class Unit>
MatchResult collectMatches(BasicMatcher<Unit>& matcher, const Unit* subject, std::size_t length, bool global,
                           std::vector<int>& captures) {
  captures.clear();
  if (length > static_cast<std::size_t>(BasicMatcher<Unit>::kMaxSubjectUnits)) return MatchResult::Failed;
  if (matcher.chainEnabled()) {
    if (global)
      captures.reserve(std::min<std::size_t>(length / 32 + 1, std::size_t{1} << 22) *
                       static_cast<std::size_t>(2 * (matcher.groupCount() + 1)));
    matcher.collectChain(subject, length, global, captures);
    return MatchResult::Found;
  }
  std::vector<int> found;
  // Room for a match every 32 units, reserved but not touched: pages are only used as matches come,
  // and the list is not copied while it grows.
  if (global)
    captures.reserve(std::min<std::size_t>(length / 32 + 1, std::size_t{1} << 22) *
                     static_cast<std::size_t>(2 * (matcher.groupCount() + 1)));
  for (std::size_t from = 0; from <= length;) {
    const MatchResult r =
        from == 0 ? matcher.search(subject, length, from, found) : matcher.searchNext(subject, length, from, found);
    if (r == MatchResult::Failed) {
      captures.clear();
      return r;
    }
    if (r == MatchResult::NotFound) break;
    captures.insert(captures.end(), found.begin(), found.end());
    if (!global) break;
    const auto end = static_cast<std::size_t>(found[1]);
    from = end == static_cast<std::size_t>(found[0]) ? end + 1 : end;
  }
  return MatchResult::Found;
}

// Whether the star's follow literal stands at `at`.
template <class Unit>
bool BasicMatcher<Unit>::followsLiteral(const Star& star, int at) const {
  // Only the first few units: enough to pass over the wrong places; the code after the star checks all.
  const std::u16string& literal = star.followLiteral;
  const auto n = static_cast<int>(std::min<std::size_t>(literal.size(), 4));
  if (n == 0) return true;
  if (at + n > length_) return false;
  const Unit* s = text_ + at;
  if (program_.ignoreCase) {
    for (int k = 0; k < n; ++k) {
      if (fold_[s[k]] != literal[static_cast<std::size_t>(k)]) return false;
    }
    return true;
  }
  return std::equal(literal.begin(), literal.begin() + n, s);
}

// The last position in [low, high] where the unit may end a greedy run: one that the follow set
// accepts and where the follow literal stands (any position when there are neither); low - 1 when
// there is none.
template <class Unit>
int BasicMatcher<Unit>::greedyStop(const Star& star, int low, int high) const {
  int p = high;
  if (star.follow >= 0) {
    const CharSet& follow = program_.sets[static_cast<std::size_t>(star.follow)];
    if (p >= length_) p = length_ - 1;
    while (p >= low && (!follow.contains(text_[p]) || !followsLiteral(star, p))) --p;
    return p;
  }
  while (p >= low && !followsLiteral(star, p)) --p;
  return p;
}

// lazyStop, passing over the places where the follow literal is missing.
template <class Unit>
int BasicMatcher<Unit>::lazyCandidate(const Star& star, int runStart, int at) const {
  const CharSet& set = program_.sets[static_cast<std::size_t>(star.set)];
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
      const CharSet& follow = program_.sets[static_cast<std::size_t>(star.follow)];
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
int BasicMatcher<Unit>::lazyStop(const Star& star, int runStart, int at) const {
  const CharSet& set = program_.sets[static_cast<std::size_t>(star.set)];
  const long long limit =
      star.max == kUnbounded ? static_cast<long long>(length_) : static_cast<long long>(runStart) + star.max;
  if (star.follow < 0) return at;
  const CharSet& follow = program_.sets[static_cast<std::size_t>(star.follow)];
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
std::uint32_t BasicMatcher<Unit>::nextSlotMark() {
  if (++slotMarkNow_ == 0) {
    std::fill(slotMark_.begin(), slotMark_.end(), 0);
    slotMarkNow_ = 1;
  }
  return slotMarkNow_;
}

template <class Unit>
void BasicMatcher<Unit>::noteLookSuccesses(std::size_t from, bool negative) {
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
bool BasicMatcher<Unit>::takeNotedPath(std::uint64_t at) {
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
void BasicMatcher<Unit>::settleLookahead(std::size_t look, bool negative) {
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

template <class Unit>
bool BasicMatcher<Unit>::run(int start, int pc, int pos) {
  // Local copies of the tables, which the compiler would otherwise reload after every stack write.
  const Inst* code = program_.code.data();
  const CharSet* sets = program_.sets.data();
  const Star* stars = program_.stars.data();
  const Loop* loops = program_.loops.data();
  const std::u16string* literals = program_.literals.data();
  [[maybe_unused]] const Program::AsciiLiteral* asciiLiterals = program_.asciiLiterals.data();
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
      case Op::Literal: {
        const std::u16string& literal = literals[static_cast<std::size_t>(in.a)];
        const int n = static_cast<int>(literal.size());
        ok = pos + n <= length;
        if constexpr (sizeof(Unit) == 1) {
          // ASCII text: all units compared at once, without the case table.
          const Program::AsciiLiteral& ascii = asciiLiterals[static_cast<std::size_t>(in.a)];
          if (ok && !ascii.lower.empty()) {
            ok = asciiEqual(s + pos, ascii.lower.data(), ascii.mask.data(), static_cast<std::size_t>(n));
            pos += n;
            ++pc;
            break;
          }
        }
        if (ok && in.b != 0) {
          for (int k = 0; ok && k < n; ++k) ok = fold[s[pos + k]] == literal[static_cast<std::size_t>(k)];
        } else if (ok) {
          ok = std::equal(literal.begin(), literal.end(), s + pos);
        }
        pos += n;
        ++pc;
        break;
      }
      case Op::CharFold:
        ok = pos < length && fold[s[pos]] == in.a;
        ++pos;
        ++pc;
        break;
      case Op::Set:
        ok = pos < length && sets[static_cast<std::size_t>(in.a)].contains(s[pos]);
        ++pos;
        ++pc;
        break;
      case Op::LineStart:
        ok = pos == 0;
        ++pc;
        break;
      case Op::LineEnd:
        ok = pos == length;
        ++pc;
        break;
      case Op::LineStartMulti:
        ok = pos == 0 || isLineTerminator(s[pos - 1]);
        ++pc;
        break;
      case Op::LineEndMulti:
        ok = pos == length || isLineTerminator(s[pos]);
        ++pc;
        break;
      case Op::WordBoundary:
      case Op::NotWordBoundary: {
        const bool before = pos > 0 && isWordUnit(s[pos - 1]);
        const bool after = pos < length && isWordUnit(s[pos]);
        ok = (before != after) == (in.op == Op::WordBoundary);
        ++pc;
        break;
      }
      case Op::Split:
        if (!push(kChoice, in.a, pos)) return false;
        ++pc;
        break;
      case Op::SplitJump:
        if (!push(kChoice, pc + 1, pos)) return false;
        pc = in.a;
        break;
      case Op::Jump:
        pc = in.a;
        break;
      case Op::Open:
        if (!setSlot(groupStartSlot + in.a, pos)) return false;
        ++pc;
        break;
      case Op::Close:
        if (!setSlot(2 * in.a, slots_[static_cast<std::size_t>(groupStartSlot + in.a)]) || !setSlot(2 * in.a + 1, pos))
          return false;
        ++pc;
        break;
      case Op::Backref:
      case Op::BackrefFold: {
        const int from = slots_[static_cast<std::size_t>(2 * in.a)];
        const int to = slots_[static_cast<std::size_t>(2 * in.a + 1)];
        ++pc;
        if (from < 0 || to < 0) break;  // a group that took no part matches the empty text
        const int n = to - from;
        if (pos + n > length) {
          ok = false;
          break;
        }
        if (in.op == Op::Backref) {
          ok = std::equal(s + from, s + to, s + pos);
        } else {
          for (int k = 0; ok && k < n; ++k) ok = fold[s[from + k]] == fold[s[pos + k]];
        }
        pos += n;
        break;
      }
      case Op::LookBegin:
        if (!push(kLook, pc, pos)) return false;
        ++pc;
        break;
      case Op::LookEnd: {
        // The innermost open lookahead is the topmost lookahead entry: inner ones have ended.
        std::size_t m = stack_.size();
        while (stack_[--m].kind != kLook) {
        }
        const Frame look = stack_[m];
        // The path through the body counts as that many steps: a later entry of the lookahead may walk
        // it again, which is what the memo's notes of successes spare.
        backtracks_ += stack_.size() - m;
        if (backtracks_ >= checkAt_ && !passCheck()) return false;
        const bool negative = code[look.a].b != 0;
        settleLookahead(m, negative);
        if (negative) {
          ok = false;  // the body of a negative lookahead matched
          break;
        }
        pos = look.b;
        ++pc;
        break;
      }
      case Op::LoopInit:
        if (!setSlot(loops[static_cast<std::size_t>(in.a)].countSlot, 0)) return false;
        ++pc;
        break;
      case Op::LoopHead: {
        const Loop& loop = loops[static_cast<std::size_t>(in.a)];
        const int count = slots_[static_cast<std::size_t>(loop.countSlot)];
        const long long owed = count < loop.min ? static_cast<long long>(loop.min - count) * loop.bodyMinLength : 0;
        if (owed + loop.tailMinLength > length - pos) {
          ok = false;  // the iterations still owed and the rest of the pattern need more text than is left
          break;
        }
        if (memoOn_ && loop.memo) {
          std::uint64_t* key = key_.data();
          memoKey(loop, in.a, pos, key);
          // The looks of a loop whose successes are noted are not weighed, but what they find is: an
          // entry of its lookahead finds nothing until an earlier one has ended, and then spares a whole
          // walk of the body at once.
          const bool weighed = loop.lookEnd < 0;
          if (weighed && ++memoWindowLooks_ == kMemoWindow) weighMemo();
          if (const std::uint64_t* noted = memo_.find(key)) {
            ++memoWindowHits_;
            if (*noted == MemoSet::kEmpty) {
              ok = false;  // the rest of the pattern failed from this very state before
              break;
            }
            // From this state the lookahead's body reached its end before: the same path would set
            // the same captures and get there again.
            if (!takeNotedPath(*noted)) return false;
            pc = loop.lookEnd;
            break;
          }
          if (!push(kMemo, in.a, pos, static_cast<std::int32_t>(pendingMemo_.size() / program_.memoStride)))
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
        break;
      }
      case Op::LoopBody:
        if (!enterLoopBody(loops[static_cast<std::size_t>(in.a)], pos)) return false;
        ++pc;
        break;
      case Op::LoopTail: {
        const Loop& loop = loops[static_cast<std::size_t>(in.a)];
        const int count = slots_[static_cast<std::size_t>(loop.countSlot)];
        if (count >= loop.min && pos == slots_[static_cast<std::size_t>(loop.startSlot)]) {
          ok = false;  // an empty iteration once the minimum is reached
          break;
        }
        if (!setSlot(loop.countSlot, count + 1)) return false;
        pc = in.b;
        break;
      }
      case Op::Star: {
        const Star& star = stars[static_cast<std::size_t>(in.a)];
        const CharSet& set = sets[static_cast<std::size_t>(star.set)];
        const int room = length - pos;
        if (star.min > room) {
          ok = false;
          break;
        }
        if (star.greedy) {
          const int limit = star.max == kUnbounded ? room : std::min(star.max, room);
          int n = 0;
          if (star.dot) {
            n = static_cast<int>(scanUnits(s, static_cast<std::size_t>(pos), static_cast<std::size_t>(pos) + limit,
                                           nullptr, 0, true)) -
                pos;
          } else {
            while (n < limit && set.contains(s[pos + n])) ++n;
          }
          if (n < star.min) {
            ok = false;
            break;
          }
          const int low = pos + star.min;
          int stop = greedyStop(star, low, pos + n);
          if (memoOn_ && star.memo) stop = skipFailedStops(star, in.a, pos, low, stop);
          if (stop < low) {
            ok = false;
            break;
          }
          if (stop > low && !push(kStarGreedy, pc, low, stop)) return false;
          if (memoOn_ && star.memo && stop > pos && !push(kStarMemo, in.a, stop)) return false;
          pos = stop;
        } else {
          if (star.min > room) {
            ok = false;
            break;
          }
          for (int k = 0; ok && k < star.min; ++k) ok = set.contains(s[pos + k]);
          if (!ok) break;
          const int stop = lazyCandidate(star, pos, pos + star.min);
          if (stop < 0) {
            ok = false;
            break;
          }
          if (!push(kStarLazy, pc, pos, stop)) return false;
          pos = stop;
        }
        ++pc;
        break;
      }
      case Op::Match:
        slots_[0] = start;
        slots_[1] = pos;
        return true;
    }
    if (ok) continue;

    // Backtrack to the latest choice point.
    for (;;) {
      if (stack_.empty()) return false;
      if (++backtracks_ >= checkAt_) [[unlikely]] {
        if (!passCheck()) return false;
      }
      const Frame f = stack_.back();
      stack_.pop_back();
      if (f.kind == kUndo) {
        slots_[static_cast<std::size_t>(f.a)] = f.b;
        continue;
      }
      if (f.kind == kMemo) {
        // Everything from this loop state has failed.
        const std::size_t at = static_cast<std::size_t>(f.c) * program_.memoStride;
        memo_.insert(&pendingMemo_[at]);
        pendingMemo_.resize(at);
        continue;
      }
      if (f.kind == kChoice) {
        pc = f.a;
        pos = f.b;
        break;
      }
      if (f.kind == kStarMemo) {
        // The rest of the pattern failed from this place after the run.
        noteFailedStop(stars[static_cast<std::size_t>(f.a)], f.a, f.b);
        continue;
      }
      if (f.kind == kLook) {
        if (code[f.a].b == 0) continue;  // the body of a positive lookahead failed: so does it
        pos = f.b;                       // the body of a negative lookahead failed: it succeeds
        pc = code[f.a].a + 1;
        break;
      }
      const Star& star = stars[static_cast<std::size_t>(code[f.a].a)];
      if (f.kind == kStarGreedy) {
        int stop = greedyStop(star, f.b, f.c - 1);
        const int runStart = f.b - star.min;
        if (memoOn_ && star.memo) stop = skipFailedStops(star, code[f.a].a, runStart, f.b, stop);
        if (stop < f.b) continue;
        if (stop > f.b && !push(kStarGreedy, f.a, f.b, stop)) return false;
        if (memoOn_ && star.memo && stop > runStart && !push(kStarMemo, code[f.a].a, stop)) return false;
        pos = stop;
        pc = f.a + 1;
        break;
      }
      // A lazy run takes one more unit, if it may, and stops at the next place the follow set accepts.
      const CharSet& set = sets[static_cast<std::size_t>(star.set)];
      const long long limit =
          star.max == kUnbounded ? static_cast<long long>(length) : static_cast<long long>(f.b) + star.max;
      if (f.c >= limit || f.c >= length || !set.contains(s[f.c])) continue;
      const int stop = lazyCandidate(star, f.b, f.c + 1);
      if (stop < 0) continue;
      if (!push(kStarLazy, f.a, f.b, stop)) return false;
      pos = stop;
      pc = f.a + 1;
      break;
    }
  }
}

template class BasicMatcher<char16_t>;
template class BasicMatcher<unsigned char>;
template MatchResult collectMatches(BasicMatcher<char16_t>&, const char16_t*, std::size_t, bool, std::vector<int>&);
template MatchResult collectMatches(BasicMatcher<unsigned char>&, const unsigned char*, std::size_t, bool,
                                    std::vector<int>&);
