// regexDriver: runs our engine over cases read from stdin, for the differential test against V8.
//
// Each input line is "PATTERN FLAGS SUBJECT": PATTERN and SUBJECT as UTF-16 units in hex, four digits
// each ("-" for empty), FLAGS a word of i, m, g or "-". Each output line is "ERR" (pattern rejected),
// "FAIL" (the run failed) or "OK" followed by one space-separated field per match: the capture slots
// (start and end of the match, then of each group, -1 for a group that took no part), comma-separated.
// An ASCII subject runs through both matchers (UTF-16 and bytes); "BYTE MATCHER DISAGREES" when they differ.
// A chain pattern also runs through the instruction loop, with its scan-only path off; "CHAIN PATH
// DISAGREES" when the two differ. Every case also runs with loop states known to fail noted from the first
// step (the matcher otherwise starts only after many steps), once more with a note so small that it is
// full at once (within a bound of steps: past it that run gives no answer); "MEMO DISAGREES" when that
// changes a match. With --no-small-memo that last run is left out: over subjects of many thousand units
// it would only walk to its bound (tests/regex/differential/longSubjects.js).
//
// With --time (for tests/regex/differential/timedLookahead.js) each case runs only through the UTF-16
// matcher, compiled and run as one; the line starts with the milliseconds it took (the least of five runs
// when one takes under a millisecond) and is flushed at once, so that the caller can stop a slow case.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "regex/regexMatch.h"
#include "regex/regexProgram.h"
#include "tools/regex/hexUnits.h"

namespace {

// The steps that the run with a tiny memo may take in one search before it gives up (no answer then).
constexpr std::uint64_t kSmallMemoSteps = std::uint64_t{1} << 24;

// The answer line of one case as the differential test compares it.
std::string answer(const Program& program, const std::vector<int>& captures) {
  std::string line = "OK";
  const std::size_t stride = static_cast<std::size_t>(2 * (program.groupCount + 1));
  for (std::size_t k = 0; k < captures.size(); ++k) {
    line += k % stride == 0 ? ' ' : ',';
    line += std::to_string(captures[k]);
  }
  return line;
}

// One timed case: compile and run, the least time of up to five runs.
void timeCase(const std::u16string& pattern, const std::string& flags, const std::u16string& subject) {
  const RegexFlags f{flags.find('i') != std::string::npos, flags.find('m') != std::string::npos};
  std::string line;
  double best = 0;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    Program program;
    RegexError error;
    if (!compileRegex(pattern, f, program, error)) {
      line = "ERR";
    } else {
      Matcher matcher(program);
      std::vector<int> captures;
      line = collectMatches(matcher, subject, flags.find('g') != std::string::npos, captures) == MatchResult::Failed
                 ? "FAIL"
                 : answer(program, captures);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = run == 0 ? ms : std::min(best, ms);
    if (best >= 1) break;
  }
  std::printf("%.4f %s\n", best, line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool timed = false, smallMemo = true;
  for (int k = 1; k < argc; ++k) {
    timed = timed || std::strcmp(argv[k], "--time") == 0;
    smallMemo = smallMemo && std::strcmp(argv[k], "--no-small-memo") != 0;
  }
  std::string patternHex, flags, subjectHex;
  while (std::cin >> patternHex >> flags >> subjectHex) {
    if (timed) {
      timeCase(unitsFromHex(patternHex), flags, unitsFromHex(subjectHex));
      continue;
    }
    const RegexFlags f{flags.find('i') != std::string::npos, flags.find('m') != std::string::npos};
    Program program;
    RegexError error;
    if (!compileRegex(unitsFromHex(patternHex), f, program, error)) {
      std::puts("ERR");
      continue;
    }
    Matcher matcher(program);
    std::vector<int> captures;
    const std::u16string subject = unitsFromHex(subjectHex);
    if (collectMatches(matcher, subject, flags.find('g') != std::string::npos, captures) == MatchResult::Failed) {
      std::puts("FAIL");
      continue;
    }
    bool memoAgrees = true;
    for (const std::size_t memoBytes : {std::size_t{0}, std::size_t{256}}) {
      if (memoBytes > 0 && !smallMemo) continue;
      Matcher memo(program);
      memo.setMemoAfter(0);
      // A table full from the first states on forgets what the run needs to stay polynomial: over a
      // long subject it may backtrack exponentially, so it has a bound, and only an answer counts.
      if (memoBytes > 0) {
        memo.setMemoLimit(memoBytes);
        memo.setStepLimit(kSmallMemoSteps);
      }
      std::vector<int> memoCaptures;
      const MatchResult r = collectMatches(memo, subject, flags.find('g') != std::string::npos, memoCaptures);
      if (memoBytes > 0 && r == MatchResult::Failed) continue;
      memoAgrees = memoAgrees && r == MatchResult::Found && memoCaptures == captures;
    }
    if (!memoAgrees) {
      std::puts("MEMO DISAGREES");
      continue;
    }
    if (matcher.chainEnabled()) {
      Matcher general(program);
      general.setChainEnabled(false);
      std::vector<int> generalCaptures;
      if (collectMatches(general, subject, flags.find('g') != std::string::npos, generalCaptures) !=
              MatchResult::Found ||
          generalCaptures != captures) {
        std::puts("CHAIN PATH DISAGREES");
        continue;
      }
    }
    // An ASCII subject also runs through the byte matcher, which RegexObject uses for such subjects;
    // the two must agree.
    bool ascii = true;
    for (char16_t u : subject) ascii = ascii && u < 0x80;
    if (ascii) {
      const std::string bytes(subject.begin(), subject.end());
      ByteMatcher byteMatcher(program);
      std::vector<int> byteCaptures;
      const MatchResult r = collectMatches(byteMatcher, reinterpret_cast<const unsigned char*>(bytes.data()),
                                           bytes.size(), flags.find('g') != std::string::npos, byteCaptures);
      if (r != MatchResult::Found || byteCaptures != captures) {
        std::puts("BYTE MATCHER DISAGREES");
        continue;
      }
      if (byteMatcher.chainEnabled()) {
        ByteMatcher general(program);
        general.setChainEnabled(false);
        std::vector<int> generalCaptures;
        if (collectMatches(general, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           flags.find('g') != std::string::npos, generalCaptures) != MatchResult::Found ||
            generalCaptures != captures) {
          std::puts("CHAIN PATH DISAGREES");
          continue;
        }
      }
    }
    std::puts(answer(program, captures).c_str());
  }
  return 0;
}
