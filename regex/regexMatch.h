// The matcher: finds the matches of a Program over a subject of UTF-16 units, or of bytes when the
// subject is ASCII text (whose bytes are its units), which spares the conversion of large replies.
// Entry points: collectMatches, BasicMatcher::search.
//
// It chooses the engine as the program allows, as RE2 does: a chain of literals joined by lazy dot runs
// goes to the chain engine (chainEngine.h), which needs no backtracking; every other pattern to the
// backtracker (backtracker.h). Both ask the start search (startSearch.h) where an attempt may begin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "regex/backtracker.h"
#include "regex/chainEngine.h"
#include "regex/regexProgram.h"
#include "regex/startSearch.h"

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
  static constexpr std::size_t kDefaultMemoryLimit = Backtracker<Unit>::kDefaultMemoryLimit;
  static constexpr int kMaxSubjectUnits = 0x3FFFFFFF;  // longer subjects fail
  static constexpr std::uint64_t kDefaultMemoAfter = Backtracker<Unit>::kDefaultMemoAfter;

  explicit BasicMatcher(const Program& program);

  // The bound of the backtrack stack; the memo of failed states may use a quarter as much again.
  void setMemoryLimit(std::size_t bytes) { backtracker_.setMemoryLimit(bytes); }
  int groupCount() const { return program_.groupCount; }
  // A bound on backtracking steps (0: none); passing it fails the run. For the fuzzer, whose inputs
  // may backtrack exponentially.
  void setStepLimit(std::uint64_t steps) { backtracker_.setStepLimit(steps); }
  // After how many backtracking steps over one subject the matcher starts to note loop states known
  // to fail (see Loop::memo); 0 notes them from the first step. Noting costs a little on every loop
  // iteration, so patterns that backtrack little do without it.
  void setMemoAfter(std::uint64_t steps) { backtracker_.setMemoAfter(steps); }
  // The bound in bytes of the note of failed states (a quarter of the memory limit unless set). Past
  // it, new states replace old ones: the differential test sets a small bound to try that.
  void setMemoLimit(std::size_t bytes) { backtracker_.setMemoLimit(bytes); }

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

  // Whether a chain pattern (Program::chain) runs on the chain engine, the default, or on the
  // backtracker like any other pattern; the two must give the same matches.
  void setChainEnabled(bool enabled) { chainEnabled_ = enabled && !program_.chain.literals.empty(); }
  bool chainEnabled() const { return chainEnabled_; }
  // Every match of a chain pattern over the subject (only the first unless `global`), appended to
  // `captures` as collectMatches gives them; only when chainEnabled.
  void collectChain(const Unit* subject, std::size_t length, bool global, std::vector<int>& captures) {
    chain_.collect(subject, length, global, starts_, captures);
  }

 private:
  void startSubject(const Unit* subject, std::size_t length);
  MatchResult searchFrom(std::size_t from, std::vector<int>& captures);

  const Program& program_;
  StartSearch<Unit> starts_;
  Backtracker<Unit> backtracker_;
  ChainEngine<Unit> chain_;
  bool chainEnabled_;
  const Unit* text_ = nullptr;
  std::size_t length_ = 0;
};
