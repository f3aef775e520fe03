// regex_bench: timings of our engine, one workload at a time on request, so that a driver can run it
// alternately with a peer (Node.js, bench/regexNode.js, which answers the same requests) and compare
// the two repetition by repetition (tools/bench/pairedRegex.py). The same source builds natively and
// for Windows, where it runs under Wine; the timing loop is our own, so nothing else is needed there.
//
// usage: regex_bench DATA_DIR, with the replies of tools/bench/makeMapData.py in DATA_DIR. Each line
// read from stdin names a workload; the answer is one line "MILLISECONDS MATCHES" (or "ERROR text").
// Workloads, each through RegexObject as the program runs it (GBK in and out, groups 1 to 4 of every
// match read, as views of the stored subject):
//   record, complete20000, missingkey20000, unclosed, nocomma   the record pattern over that reply
//   record10000      the record pattern over the first 10,000 records of record.json
//   stdregex10000    std::regex (ECMAScript, icase) over the same 10,000 records, groups as strings
//   backtrack        the fixed set of backtracking-heavy patterns (kBacktrackCases), one run each
//   shape FLAGS PATTERN HEAD TIMES TAIL
//                    one pattern (flags a word of i, m, g or "-") over HEAD repeated TIMES times, then
//                    TAIL; PATTERN, HEAD and TAIL as UTF-16 units in hex ("-" for empty), converted to
//                    GBK for RegexObject. The answer's count is that of the matches.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "bench/benchClock.h"
#include "regex/RegexObject.h"
#include "text/codePage.h"
#include "tools/regex/hexUnits.h"

namespace {

const char* const kRecordPattern =
    "#引号expiration_time#引号:(.*?),#引号pokemonId#引号:#引号(.*?)#引号,#引号latitude#引号:(.*?),#引号longitude#引号:("
    ".*?),";
const char* const kPlainRecordPattern =
    "\"expiration_time\":(.*?),\"pokemonId\":\"(.*?)\",\"latitude\":(.*?),\"longitude\":(.*?),";

// Patterns whose failing runs backtrack exponentially in a plain backtracking matcher: nested
// quantifiers over the same units, a group that repeats inside a repeated alternative, and a failing
// tail. bench/regexNode.js has the same list.
struct BacktrackCase {
  const char* pattern;
  std::string subject;
};
const BacktrackCase kBacktrackCases[] = {
    {"(a*)*b", std::string(18, 'a') + "c"},
    {"(a+)+b", std::string(19, 'a')},
    {"(x|(xy)+|y)+z",
     [] {
       std::string s;
       for (int k = 0; k < 11; ++k) s += "xy";
       return s + "x";
     }()},
    {"^(\\w+\\s?)*$",
     [] {
       std::string s;
       for (int k = 0; k < 5; ++k) s += "aaaa ";
       return s + "!";
     }()},
};

std::string readData(const std::string& dir, const std::string& name) {
  std::ifstream in(dir + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first `records` records of the reply (cut before the record after the last of them).
std::string slice(const std::string& text, int records) {
  std::size_t at = 0;
  for (int k = 0; k <= records && at != std::string::npos; ++k) at = text.find("{\"expiration_time\"", at + 1);
  return text.substr(0, at == std::string::npos ? text.size() : at);
}

std::size_t sink = 0;  // group lengths summed, so that no read is optimised away

long runRecord(const std::string& subject) {
  RegexOptions options;
  options.caseSensitive = false;
  options.multiline = false;
  options.global = true;
  options.quotePlaceholder = true;
  options.borrowSubject = true;  // as the fill reads the reply
  RegexObject r;
  if (!r.create(kRecordPattern, subject, options)) return -1;
  const int n = r.matchCount();
  for (int i = 1; i <= n; ++i) {
    for (int g = 1; g <= 4; ++g) sink += r.subMatchView(i, g).size();
  }
  return n;
}

long runStdRegex(const std::string& subject) {
  const std::regex re(kPlainRecordPattern, std::regex::ECMAScript | std::regex::icase);
  long matches = 0;
  for (std::sregex_iterator it(subject.begin(), subject.end(), re), end; it != end; ++it) {
    for (int g = 1; g <= 4; ++g) sink += (*it)[g].str().size();
    ++matches;
  }
  return matches;
}

long runBacktrack() {
  RegexOptions options;
  options.caseSensitive = true;
  options.global = false;
  long matches = 0;
  for (const BacktrackCase& c : kBacktrackCases) {
    RegexObject r;
    if (!r.create(c.pattern, c.subject, options)) return -1;
    matches += r.matchCount();
  }
  return matches;
}

// One "shape" request (see the usage above): the milliseconds of the run, or -1 with `matches` -1 when
// the request or the run failed.
double runShape(const std::string& request, long& matches) {
  std::istringstream in(request);
  std::string word, flags, pattern, head, tail;
  int times = 0;
  in >> word >> flags >> pattern >> head >> times >> tail;
  matches = -1;
  if (!in) return -1;
  std::u16string units;
  const std::u16string piece = unitsFromHex(head);
  for (int k = 0; k < times; ++k) units += piece;
  units += unitsFromHex(tail);
  const std::string subject = fromUtf16(units), gbkPattern = fromUtf16(unitsFromHex(pattern));
  RegexOptions options;
  options.caseSensitive = flags.find('i') == std::string::npos;
  options.multiline = flags.find('m') != std::string::npos;
  options.global = flags.find('g') != std::string::npos;
  const double start = benchMilliseconds();
  RegexObject r;
  if (!r.create(gbkPattern, subject, options)) return -1;
  matches = r.matchCount();
  return benchMilliseconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  std::map<std::string, std::string> replies;
  auto reply = [&](const std::string& name) -> const std::string& {
    auto it = replies.find(name);
    if (it == replies.end()) {
      std::string text =
          name == "record10000" ? slice(readData(dir, "record.json"), 10000) : readData(dir, name + ".json");
      it = replies.emplace(name, std::move(text)).first;
    }
    return it->second;
  };
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    long matches = 0;
    double ms = 0;
    if (line.rfind("shape ", 0) == 0) {
      ms = runShape(line, matches);
    } else if (line == "backtrack") {
      const double start = benchMilliseconds();
      matches = runBacktrack();
      ms = benchMilliseconds() - start;
    } else {
      const bool stdRegex = line == "stdregex10000";
      const std::string& subject = reply(stdRegex ? "record10000" : line);
      if (subject.empty()) {
        std::printf("ERROR no data for %s\n", line.c_str());
        std::fflush(stdout);
        continue;
      }
      const double start = benchMilliseconds();
      matches = stdRegex ? runStdRegex(subject) : runRecord(subject);
      ms = benchMilliseconds() - start;
    }
    if (matches < 0) {
      std::printf("ERROR create failed for %s\n", line.c_str());
    } else {
      std::printf("%.4f %ld\n", ms, matches);
    }
    std::fflush(stdout);
  }
  return sink == 1 ? 1 : 0;
}
