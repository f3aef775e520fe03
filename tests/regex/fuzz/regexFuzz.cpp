// libFuzzer target for the parser and the matcher (not part of the CMake build or CI).
//
// The input's first byte picks the flags (bits: IgnoreCase, Multiline, Global) and the split between
// pattern and subject; the rest is read as UTF-16 units. Every accepted pattern is run over the subject
// with a step bound (exponential backtracking is legal, and no fault) and a small memory bound; the
// same run with loop states noted from the first step, and a chain pattern's run through the
// instruction loop, must give the same matches whenever both finish.
// Build and run: see README.md, "Fuzzing the regular-expression engine".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "regex/RegexObject.h"
#include "regex/regexMatch.h"
#include "regex/regexProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t control = data[0];
  std::u16string units;
  for (std::size_t k = 1; k + 1 < size; k += 2) units.push_back(static_cast<char16_t>(data[k] | (data[k + 1] << 8)));
  // The pattern is the units before the first U+0000 (or the first half), the subject the rest.
  std::size_t split = units.find(u'\0');
  if (split == std::u16string::npos) split = units.size() / 2;
  const std::u16string pattern = units.substr(0, split);
  const std::u16string subject = split < units.size() ? units.substr(split + 1) : std::u16string();

  const RegexFlags flags{(control & 1) != 0, (control & 2) != 0};
  Program program;
  RegexError error;
  if (!compileRegex(pattern, flags, program, error)) return 0;
  Matcher matcher(program);
  matcher.setStepLimit(200000);
  matcher.setMemoryLimit(16 << 20);
  std::vector<int> captures;
  if (collectMatches(matcher, subject, (control & 4) != 0, captures) == MatchResult::Found) {
    // Every capture lies inside the subject, and a group that took part has its start before its end.
    for (std::size_t k = 0; k + 1 < captures.size(); k += 2) {
      const int from = captures[k], to = captures[k + 1];
      if ((from < 0) != (to < 0)) __builtin_trap();
      if (from >= 0 && (from > to || static_cast<std::size_t>(to) > subject.size())) __builtin_trap();
    }
    Matcher memo(program);
    memo.setStepLimit(200000);
    memo.setMemoryLimit(16 << 20);
    memo.setMemoAfter(0);
    std::vector<int> memoCaptures;
    if (collectMatches(memo, subject, (control & 4) != 0, memoCaptures) == MatchResult::Found &&
        memoCaptures != captures) {
      __builtin_trap();
    }
    if (matcher.chainEnabled()) {
      Matcher general(program);
      general.setChainEnabled(false);
      general.setStepLimit(200000);
      general.setMemoryLimit(16 << 20);
      std::vector<int> generalCaptures;
      if (collectMatches(general, subject, (control & 4) != 0, generalCaptures) == MatchResult::Found &&
          generalCaptures != captures) {
        __builtin_trap();
      }
    }
  }
  // The GBK side: RegexObject over the same bytes read as GBK text, with replace.
  if ((control & 8) != 0 && size < 512) {
    const std::string gbkPattern(reinterpret_cast<const char*>(data + 1), split < size ? split : 0);
    const std::string gbkSubject(reinterpret_cast<const char*>(data + 1), size - 1);
    RegexObject r;
    r.setStepLimit(200000);
    RegexOptions options;
    options.caseSensitive = (control & 1) == 0;
    options.quotePlaceholder = (control & 16) != 0;
    if (r.create(gbkPattern, gbkSubject, options)) {
      int position = 0;
      for (int m = 0; m <= r.matchCount() + 1 && m < 50; ++m) {
        r.matchText(m, position, true);
        for (int g = 0; g <= r.subMatchCount() + 1; ++g) r.subMatchText(m, g, position, true);
      }
      r.replace("$1$&$`$'$$$99");
    }
  }
  return 0;
}
