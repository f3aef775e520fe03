// The backtracking matcher: runs a Program over a UTF-16 subject. Entry point: Matcher::search.
//
// The matcher keeps its backtrack entries on a heap stack; it never recurses. Every change of a
// capture or loop register is logged on that stack, so that popping back to a choice point restores the
// state of that moment. The stack has a byte bound; a run that would pass it stops and fails as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "regex/regexProgram.h"

enum class MatchResult { Found, NotFound, Failed };

class Matcher;

// Every match of `program` over `subject` (only the first unless `global`), their capture slots one
// match after another. After an empty match the search goes on one unit later. NotFound is never
// returned: an empty list is Found with no slots; Failed when a run passed the memory bound.
MatchResult collectMatches(Matcher& matcher, std::u16string_view subject, bool global, std::vector<int>& captures);

class Matcher {
 public:
  static constexpr std::size_t kDefaultMemoryLimit = std::size_t{256} << 20;  // bytes of backtrack stack

  explicit Matcher(const Program& program);

  void setMemoryLimit(std::size_t bytes);
  // A bound on backtracking steps (0: none); passing it fails the run. For the fuzzer, whose inputs
  // may backtrack exponentially.
  void setStepLimit(std::uint64_t steps) { stepLimit_ = steps; }

  // The leftmost match that starts at or after `from`. On Found, `captures` holds 2 * (groupCount + 1)
  // positions, start and end of the match and of each group, -1 for a group that took no part.
  MatchResult search(std::u16string_view subject, std::size_t from, std::vector<int>& captures);

 private:
  struct Frame {
    std::int32_t kind;
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
  };
  enum FrameKind : std::int32_t { kChoice, kUndo, kLook, kStarGreedy, kStarLazy };

  bool run(int start);
  bool push(std::int32_t kind, std::int32_t a, std::int32_t b, std::int32_t c = 0);
  bool setSlot(int slot, int value);
  std::size_t nextCandidate(std::size_t from) const;
  int greedyStop(const Star& star, int low, int high) const;
  int lazyStop(const Star& star, int runStart, int at) const;

  const Program& program_;
  const char16_t* text_ = nullptr;
  int length_ = 0;
  std::vector<int> slots_;
  std::vector<Frame> stack_;
  std::size_t maxFrames_;
  std::uint64_t stepLimit_ = 0;
  std::uint64_t steps_ = 0;
  bool failed_ = false;
  std::vector<char16_t> prefixFirst_;  // the units a match with a literal prefix can start with
};
