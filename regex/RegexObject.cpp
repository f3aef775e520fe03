// RegexObject: options, the quote placeholder, the run over the whole subject, and the results by
// number. The engine is our own (regexCompile.cpp, regexMatch.cpp); this file converts texts, keeps the
// list of matches and the last pattern compiled on the thread.
#include "regex/RegexObject.h"

#include <memory>
#include <new>
#include <vector>

#include "regex/regexMatch.h"
#include "regex/regexProgram.h"
#include "regex/subjectText.h"
#include "text/codePage.h"
#include "text/digits.h"
#include "text/quotePlaceholder.h"

namespace {

// The match list of the last RegexObject that ended on this thread, kept for the next one: a scan makes
// a new object for each reply, and a list of 100,000 matches would otherwise go into freshly mapped
// memory every time (under Wine each page of it then faults on first touch). The largest seen is kept.
std::vector<int>& spareCaptures() {
  thread_local std::vector<int> spare;
  return spare;
}

// A pattern compiled on this thread, with the text and flags it was compiled from.
struct CompiledPattern {
  std::string pattern;  // GBK, after the placeholder replacement
  bool ignoreCase = false, multiline = false;
  Program program;
};

// The last pattern compiled on this thread, kept for the next object that asks for it: a scan runs the
// same record pattern over every reply, and compiling it again each time (its text converted, its sets
// and tables built) would cost more than the run over a short reply, as script engines that keep their
// compiled expressions show. Objects share it; each holds the one it ran.
std::shared_ptr<const CompiledPattern>& lastCompiled() {
  thread_local std::shared_ptr<const CompiledPattern> last;
  return last;
}

}  // namespace

struct RegexObject::State {
  ~State() {
    std::vector<int>& spare = spareCaptures();
    if (captures.capacity() > spare.capacity()) {
      captures.clear();
      spare.swap(captures);
    }
  }

  enum class Phase { Fresh, Ready, Failed };
  Phase phase = Phase::Fresh;
  std::string pattern;  // after the placeholder replacement
  RegexOptions options;
  std::shared_ptr<const CompiledPattern> compiled;  // of the last create that compiled, else null
  int groupCount() const { return compiled->program.groupCount; }
  SubjectText subject;
  std::vector<int> captures;  // per match: start and end of the match, then of each group
  std::size_t stride = 2;
  std::size_t matches = 0;  // captures.size() / stride once Ready, kept so reads do not divide
  std::uint64_t stepLimit = 0;
  RegexError error;  // of the last create

  std::size_t count() const { return phase == Phase::Ready ? matches : 0; }
  // The capture slots of match `matchIndex` (1-based), or null.
  const int* match(int matchIndex) const {
    if (matchIndex < 1 || static_cast<std::size_t>(matchIndex) > count()) return nullptr;
    return captures.data() + static_cast<std::size_t>(matchIndex - 1) * stride;
  }
  // The start and end slots of group `subIndex` of match `matchIndex`, or null when there is no such
  // match or group or the group took no part.
  const int* groupSlots(int matchIndex, int subIndex) const {
    const int* m = match(matchIndex);
    if (!m || subIndex < 1 || subIndex > groupCount() || m[2 * subIndex] < 0) return nullptr;
    return m + 2 * subIndex;
  }

  // The text of `replacement` for one match, with $n $nn $& $` $' $$ expanded. The replacement is GBK;
  // "$" is never the second byte of a double-byte character, so it can be read byte by byte.
  void expand(std::string_view replacement, const int* m, std::string& out) const {
    const int groups = groupCount();
    auto group = [&](int g) {
      const int from = m[2 * g], to = m[2 * g + 1];
      if (from >= 0 && to >= 0) out += subject.slice(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    };
    for (std::size_t k = 0; k < replacement.size(); ++k) {
      const char c = replacement[k];
      if (c != '$' || k + 1 >= replacement.size()) {
        out.push_back(c);
        continue;
      }
      const char next = replacement[k + 1];
      if (next == '$') {
        out.push_back('$');
        ++k;
      } else if (next == '&') {
        group(0);
        ++k;
      } else if (next == '`') {
        out += subject.slice(0, static_cast<std::size_t>(m[0]));
        ++k;
      } else if (next == '\'') {
        out += subject.slice(static_cast<std::size_t>(m[1]), subject.size());
        ++k;
      } else if (isDecimalDigit(next)) {
        const int one = next - '0';
        const bool twoDigits = k + 2 < replacement.size() && isDecimalDigit(replacement[k + 2]);
        const int two = twoDigits ? one * 10 + (replacement[k + 2] - '0') : 0;
        if (twoDigits && two >= 1 && two <= groups) {
          group(two);
          k += 2;
        } else if (one >= 1 && one <= groups) {
          group(one);
          k += 1;
        } else {
          out.push_back('$');  // $0 and a group that does not exist stay as written
        }
      } else {
        out.push_back('$');
      }
    }
  }
};

RegexObject::RegexObject() : state_(std::make_unique<State>()) {}
RegexObject::~RegexObject() = default;

bool RegexObject::create(std::string_view pattern, std::string_view subject, const RegexOptions& options) {
  // Memory running out (a huge subject, a 32-bit address space) fails the run; nothing is thrown.
  try {
    return run(pattern, subject, options);
  } catch (const std::bad_alloc&) {
    state_->captures.clear();
    state_->phase = State::Phase::Failed;
    state_->error = {RegexErrorCode::RunFailed, 0};
    return false;
  }
}

bool RegexObject::run(std::string_view pattern, std::string_view subject, const RegexOptions& options) {
  State& s = *state_;
  byteGroups_ = {};
  s.options = options;
  s.pattern = options.quotePlaceholder ? replaceQuotePlaceholder(pattern) : std::string(pattern);
  s.captures.clear();
  if (s.captures.capacity() < spareCaptures().capacity()) s.captures.swap(spareCaptures());
  s.matches = 0;
  s.phase = State::Phase::Failed;
  s.error = {RegexErrorCode::RunFailed, 0};  // until the run has succeeded
  if (options.borrowSubject) {
    s.subject.borrow(subject);
  } else {
    s.subject.assign(subject);
  }
  RegexError error;
  const RegexFlags flags{!options.caseSensitive, options.multiline};
  s.compiled.reset();
  std::shared_ptr<const CompiledPattern>& last = lastCompiled();
  if (last && last->pattern == s.pattern && last->ignoreCase == flags.ignoreCase &&
      last->multiline == flags.multiline) {
    s.compiled = last;
  } else {
    auto compiled = std::make_shared<CompiledPattern>();
    compiled->pattern = s.pattern;
    compiled->ignoreCase = flags.ignoreCase;
    compiled->multiline = flags.multiline;
    if (compileRegex(toUtf16(s.pattern), flags, compiled->program, error)) s.compiled = last = std::move(compiled);
  }
  if (!s.compiled) {
    // The engine counts UTF-16 units; the caller's pattern is GBK, so the offset is given in its bytes.
    SubjectText patternUnits;
    patternUnits.assign(s.pattern);
    s.error = {error.code, static_cast<int>(patternUnits.byteOffset(static_cast<std::size_t>(error.offset)))};
    return false;
  }
  const Program& program = s.compiled->program;
  s.stride = static_cast<std::size_t>(2 * (program.groupCount + 1));

  MatchResult result;
  if (s.subject.ascii()) {
    ByteMatcher matcher(program);
    matcher.setStepLimit(s.stepLimit);
    // The caller's bytes, which are still there during the run, rather than the stored copy: the copy
    // was just written and need not be read back.
    result = collectMatches(matcher, reinterpret_cast<const unsigned char*>(subject.data()), subject.size(),
                            options.global, s.captures);
  } else {
    Matcher matcher(program);
    matcher.setStepLimit(s.stepLimit);
    result = collectMatches(matcher, s.subject.units(), options.global, s.captures);
  }
  if (result == MatchResult::Failed) return false;
  s.matches = s.captures.size() / s.stride;
  s.phase = State::Phase::Ready;
  if (s.subject.ascii()) {
    byteGroups_ = {s.captures.data(), s.stride, s.matches, program.groupCount, s.subject.gbk().data()};
  }
  s.error = {};
  return true;
}

std::string RegexObject::patternText() const {
  return state_->phase == State::Phase::Fresh ? std::string() : state_->pattern;
}

std::string RegexObject::replace(std::string_view replacement) const {
  try {
    return replaceMatches(replacement);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::string RegexObject::replaceMatches(std::string_view replacement) const {
  const State& s = *state_;
  if (s.phase != State::Phase::Ready) return {};
  std::string out;
  std::size_t done = 0;  // units of the subject already copied or replaced
  for (std::size_t k = 1; k <= s.count(); ++k) {
    const int* m = s.match(static_cast<int>(k));
    out += s.subject.slice(done, static_cast<std::size_t>(m[0]));
    s.expand(replacement, m, out);
    done = static_cast<std::size_t>(m[1]);
  }
  out += s.subject.slice(done, s.subject.size());
  return out;
}

int RegexObject::matchCount() const { return static_cast<int>(state_->count()); }

std::string RegexObject::matchText(int matchIndex) const {
  int unused = 0;
  return matchText(matchIndex, unused, false);
}

std::string RegexObject::matchText(int matchIndex, int& position, bool wantPosition) const {
  const int* m = state_->match(matchIndex);
  if (wantPosition) position = m ? static_cast<int>(state_->subject.byteOffset(static_cast<std::size_t>(m[0]))) : -2;
  if (!m) return {};
  return std::string(state_->subject.slice(static_cast<std::size_t>(m[0]), static_cast<std::size_t>(m[1])));
}

std::string RegexObject::subMatchText(int matchIndex, int subIndex) const {
  int unused = 0;
  return subMatchText(matchIndex, subIndex, unused, false);
}

std::string RegexObject::subMatchText(int matchIndex, int subIndex, int& position, bool wantPosition) const {
  const int* g = state_->groupSlots(matchIndex, subIndex);
  if (wantPosition) position = g ? static_cast<int>(state_->subject.byteOffset(static_cast<std::size_t>(g[0]))) : -2;
  if (!g) return {};
  return std::string(state_->subject.slice(static_cast<std::size_t>(g[0]), static_cast<std::size_t>(g[1])));
}

std::string_view RegexObject::subMatchViewOfUnits(int matchIndex, int subIndex) const {
  const int* g = state_->groupSlots(matchIndex, subIndex);
  if (!g) return {};
  return state_->subject.slice(static_cast<std::size_t>(g[0]), static_cast<std::size_t>(g[1]));
}

void RegexObject::setStepLimit(std::uint64_t steps) { state_->stepLimit = steps; }

int RegexObject::subMatchCount() const { return matchCount() > 0 ? state_->groupCount() : 0; }

RegexError RegexObject::lastError() const { return state_->error; }
