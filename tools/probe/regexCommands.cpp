// probe commands for the regular-expression engine: the matches of a pattern, and replace.
#include <cstdio>

#include "regex/RegexObject.h"
#include "regex/regexMatch.h"
#include "regex/regexProgram.h"
#include "text/codePage.h"
#include "tools/probe/probe.h"

namespace {

// Both outputs are reset first, so flags from an earlier use cannot linger. "-" stands for no
// flags, an empty word is refused, and a repeated letter changes nothing. The global flag is
// returned apart because RegexFlags goes to the compiler, while global decides how many matches
// are collected.
bool readFlags(const std::string& word, RegexFlags& flags, bool& global) {
  flags = {};
  global = false;
  if (word == "-") return true;
  for (char c : word) {
    if (c == 'i') {
      flags.ignoreCase = true;
    } else if (c == 'm') {
      flags.multiline = true;
    } else if (c == 'g') {
      global = true;
    } else {
      return false;
    }
  }
  return !word.empty();
}

// Errors go to stdout as a JSON line, where a caller reads the results too; usage errors go to
// stderr.
void printError(const char* message) {
  std::string line = "{\"error\": " + jsonString(message) + "}";
  std::puts(line.c_str());
}

int regexCommand(const std::vector<std::string>& args) {
  if (args.size() != 3) return usageError("regex PATTERN FLAGS SUBJECT");
  RegexFlags flags;
  bool global = false;
  if (!readFlags(args[1], flags, global)) return usageError("regex: FLAGS is a word of i, m, g, or \"-\"");
  Program program;
  RegexError error;
  if (!compileRegex(toUtf16(args[0]), flags, program, error)) {
    printError((std::string(regexErrorText(error.code)) + " at " + std::to_string(error.offset)).c_str());
    return 1;
  }
  const std::u16string subject = toUtf16(args[2]);
  Matcher matcher(program);
  std::vector<int> captures;
  // Only Failed counts as an error. When no captures come back, the loop below prints nothing and
  // the exit code is 0.
  if (collectMatches(matcher, subject, global, captures) == MatchResult::Failed) {
    printError(regexErrorText(RegexErrorCode::RunFailed));
    return 1;
  }
  // captures is one flat list with a start and an end for the whole match and for each group. With
  // two groups the stride is 6, so the second match begins at captures[6].
  const std::size_t stride = static_cast<std::size_t>(2 * (program.groupCount + 1));
  auto text = [&](std::size_t from, std::size_t to) { return jsonString(fromUtf16(std::u16string_view(subject).substr(from, to - from))); };
  for (std::size_t m = 0; m < captures.size(); m += stride) {
    // Positions count UTF-16 units of the converted subject, not GBK bytes, and so does the
    // printed index.
    const auto from = static_cast<std::size_t>(captures[m]), to = static_cast<std::size_t>(captures[m + 1]);
    std::string line = "{\"index\": " + std::to_string(from) + ", \"value\": " + text(from, to) + ", \"groups\": [";
    for (std::size_t g = 2; g < stride; g += 2) {
      if (g > 2) line += ", ";
      // A negative start marks a group without a capture. It must be tested before the cast, which
      // would turn it into a huge position and make substr throw; null also keeps it apart from a
      // group that matched empty text.
      line += captures[m + g] < 0 ? "null" : text(static_cast<std::size_t>(captures[m + g]), static_cast<std::size_t>(captures[m + g + 1]));
    }
    line += "]}";
    std::puts(line.c_str());
  }
  return 0;
}

int replaceCommand(const std::vector<std::string>& args) {
  if (args.size() != 4) return usageError("replace PATTERN FLAGS SUBJECT REPLACEMENT");
  RegexFlags flags;
  bool global = false;
  if (!readFlags(args[1], flags, global)) return usageError("replace: FLAGS is a word of i, m, g, or \"-\"");
  RegexOptions options;
  // RegexOptions states case the other way round from RegexFlags, so the flag "i" gives
  // caseSensitive = false.
  options.caseSensitive = !flags.ignoreCase;
  options.multiline = flags.multiline;
  options.global = global;
  RegexObject r;
  // create receives the subject along with the pattern, so it must succeed before replace, which
  // is given the replacement text alone.
  if (!r.create(args[0], args[2], options)) {
    printError("pattern rejected or run failed");
    return 1;
  }
  std::puts(jsonString(r.replace(args[3])).c_str());
  return 0;
}

}  // namespace

void addRegexCommands(std::vector<ProbeCommand>& commands) {
  commands.push_back({"regex", "PATTERN FLAGS SUBJECT", regexCommand});
  commands.push_back({"replace", "PATTERN FLAGS SUBJECT REPLACEMENT", replaceCommand});
}
