// RegexObject: one regular expression run over one subject text, with its matches and capture groups
// handed out by number.
//
// The pattern, the subject and every result are GBK text; the engine works on UTF-16, converted with
// code page 936. Matches and groups are numbered from 1; anything missing gives empty text or 0.
// States: Fresh (constructed) -> create -> Ready (a run, possibly with no match) or Failed (pattern
// rejected or run failed). In the Fresh and Failed states every reading gives empty text or 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "regex/regexError.h"

// Options of create; each default is the value used when the caller does not give it.
struct RegexOptions {
  bool caseSensitive = false;     // false: letters match either case
  bool multiline = true;          // ^ and $ also match at line terminators
  bool global = true;             // all matches, not only the first
  bool quotePlaceholder = false;  // "#引号" in the pattern stands for one double quote
  // true: the caller keeps the subject's bytes alive and unchanged until the object's next create or
  // its end, and they are read where they stand; false: the object keeps a copy of them.
  bool borrowSubject = false;
};

class RegexObject {
 public:
  RegexObject();
  ~RegexObject();
  RegexObject(const RegexObject&) = delete;
  RegexObject& operator=(const RegexObject&) = delete;

  // Compiles `pattern` and runs it over the whole `subject`; true when the run gave a list of matches
  // (an empty one included), false when the pattern was rejected or the run failed.
  bool create(std::string_view pattern, std::string_view subject, const RegexOptions& options = {});

  // The pattern of the last create after any placeholder replacement; empty text when Fresh.
  std::string patternText() const;

  // The stored subject with the matches replaced by `replacement` ($n, $nn, $&, $`, $', $$):
  // every match when global, only the first otherwise. Empty text when it cannot run.
  std::string replace(std::string_view replacement) const;

  int matchCount() const;

  // The text of match `matchIndex`. With `wantPosition`, `position` receives the 0-based byte offset
  // of the match in the subject's GBK text, or -2 when there is no such match; otherwise it is untouched.
  std::string matchText(int matchIndex) const;
  std::string matchText(int matchIndex, int& position, bool wantPosition) const;

  // The text of capture group `subIndex` of match `matchIndex`; empty for a group that took no part.
  // `position` as for matchText, for the group's own text (-2 when the group took no part).
  std::string subMatchText(int matchIndex, int subIndex) const;
  std::string subMatchText(int matchIndex, int subIndex, int& position, bool wantPosition) const;
  // The same text as subMatchText, as a view of the stored subject: for callers that only read it. It
  // stays valid until the next create or the object's end.
  std::string_view subMatchView(int matchIndex, int subIndex) const {
    // Over text of a byte per unit the view is cut here, in a few loads: a fill reads four groups of
    // every one of many thousand matches.
    if (byteGroups_.bytes && matchIndex >= 1 && static_cast<std::size_t>(matchIndex) <= byteGroups_.matches &&
        subIndex >= 1 && subIndex <= byteGroups_.groups) {
      const int* g = byteGroups_.captures + static_cast<std::size_t>(matchIndex - 1) * byteGroups_.stride +
                     static_cast<std::size_t>(2 * subIndex);
      if (g[0] < 0) return {};
      return {byteGroups_.bytes + g[0], static_cast<std::size_t>(g[1] - g[0])};
    }
    return subMatchViewOfUnits(matchIndex, subIndex);
  }

  // The number of capture groups of the first match; 0 when there is no match.
  int subMatchCount() const;

  // Why the last create gave false: the pattern error with its 0-based byte offset in patternText(),
  // or RunFailed (offset 0) when the run itself failed. Code None after a create that succeeded, and
  // while Fresh.
  RegexError lastError() const;

  // A bound on the backtracking steps of later creates (0, the default: none); a run that passes it
  // fails. For the fuzzer, whose patterns may backtrack exponentially, and for the scan's record
  // pattern over replies made to be slow.
  void setStepLimit(std::uint64_t steps);

 private:
  bool run(std::string_view pattern, std::string_view subject, const RegexOptions& options);
  std::string replaceMatches(std::string_view replacement) const;
  std::string_view subMatchViewOfUnits(int matchIndex, int subIndex) const;

  struct State;
  std::unique_ptr<State> state_;
  // After a run over text of a byte per unit (ASCII), what subMatchView reads: the state's capture list
  // and the subject's bytes. All null or 0 otherwise.
  struct ByteGroups {
    const int* captures = nullptr;
    std::size_t stride = 0, matches = 0;
    int groups = 0;
    const char* bytes = nullptr;
  };
  ByteGroups byteGroups_;
};
