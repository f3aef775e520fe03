// The engine, construct by construct: tables of {pattern, flags, subject, expected matches}, the
// patterns that must be rejected, and the limits that keep any input from crashing the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "regex/caseTable.h"
#include "regex/charSet.h"
#include "regex/regexMatch.h"
#include "regex/regexProgram.h"

namespace {

using namespace std::string_view_literals;

struct Row {
  std::u16string_view pattern;
  const char* flags;  // letters i, m, g
  std::u16string_view subject;
  const char* expected;  // "[match,group1,...] ...", "~" for a group that took no part, or "ERROR"
};

// A unit as the expectations write it: printable ASCII as itself, anything else as \uXXXX.
void render(std::u16string_view text, std::string& out) {
  for (char16_t u : text) {
    if (u >= 0x20 && u < 0x7F) {
      out.push_back(static_cast<char>(u));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(u));
      out += escaped;
    }
  }
}

std::string runRow(std::u16string_view pattern, std::string_view flags, std::u16string_view subject) {
  const RegexFlags f{flags.find('i') != std::string_view::npos, flags.find('m') != std::string_view::npos};
  Program program;
  RegexError error;
  if (!compileRegex(pattern, f, program, error)) return "ERROR";
  Matcher matcher(program);
  std::vector<int> captures;
  if (collectMatches(matcher, subject, flags.find('g') != std::string_view::npos, captures) == MatchResult::Failed)
    return "FAILED";
  std::string out;
  const std::size_t stride = static_cast<std::size_t>(2 * (program.groupCount + 1));
  for (std::size_t m = 0; m < captures.size(); m += stride) {
    if (!out.empty()) out += ' ';
    out += '[';
    for (std::size_t g = 0; g < stride; g += 2) {
      if (g > 0) out += ',';
      const int from = captures[m + g], to = captures[m + g + 1];
      if (from < 0) {
        out += '~';
      } else {
        render(subject.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)), out);
      }
    }
    out += ']';
  }
  return out;
}

std::string show(std::u16string_view text) {
  std::string out;
  render(text, out);
  return out;
}

const Row kMatchRows[] = {
    // alternation and quantifiers, greedy and lazy
    {u"a|b"sv, "g", u"xaby"sv, "[a] [b]"},
    {u"ab|cd"sv, "", u"xxcdab"sv, "[cd]"},
    {u"a|ab"sv, "", u"abc"sv, "[a]"},
    {u"(a)|(b)"sv, "g", u"ab"sv, "[a,a,~] [b,~,b]"},
    {u"a*"sv, "", u"aaab"sv, "[aaa]"},
    {u"a*?"sv, "", u"aaab"sv, "[]"},
    {u"a+?"sv, "", u"aaab"sv, "[a]"},
    {u"a??b"sv, "", u"ab"sv, "[ab]"},
    {u"a{2}"sv, "g", u"aaaaa"sv, "[aa] [aa]"},
    {u"a{2,}"sv, "", u"aaaaa"sv, "[aaaaa]"},
    {u"a{2,}?"sv, "", u"aaaaa"sv, "[aa]"},
    {u"a{1,3}"sv, "g", u"aaaaa"sv, "[aaa] [aa]"},
    {u"a{1,3}?"sv, "g", u"aaa"sv, "[a] [a] [a]"},
    {u"x{0}y"sv, "", u"xy"sv, "[y]"},
    {u"(a){0}b"sv, "", u"ab"sv, "[b,~]"},
    {u"(?:ab)+"sv, "", u"ababx"sv, "[abab]"},
    // groups, captures cleared per iteration, the empty-iteration check
    {u"(a|ab)(c|bcd)(d*)"sv, "", u"abcd"sv, "[abcd,a,bcd,]"},
    {u"(z)((a+)?(b+)?(c))*"sv, "", u"zaacbbbcac"sv, "[zaacbbbcac,z,ac,a,~,c]"},
    {u"(a*)*"sv, "", u"b"sv, "[,~]"},
    {u"(a*)+"sv, "", u"b"sv, "[,]"},
    {u"(a*?)*?x"sv, "", u"aax"sv, "[aax,a]"},
    {u"(?:a|()){2}b"sv, "", u"ab"sv, "[ab,]"},
    {u"(?:(a)|b)+"sv, "", u"ab"sv, "[ab,~]"},
    {u"(?:(a)|(b))+"sv, "", u"ab"sv, "[ab,~,b]"},
    {u"(a)|b"sv, "g", u"ab"sv, "[a,a] [b,~]"},
    {u"((a)|b)+"sv, "", u"ab"sv, "[ab,b,~]"},
    {u"(?:a?)*?b"sv, "", u"aab"sv, "[aab]"},
    {u"(?:a*)*b"sv, "", u"aaab"sv, "[aaab]"},
    {u"(a?)*?\\1b"sv, "", u"ab"sv, "[b,~]"},
    {u"(a*)b\\1+"sv, "", u"baaaac"sv, "[b,]"},
    // backreferences
    {u"(a)\\1"sv, "", u"aa"sv, "[aa,a]"},
    {u"(a)\\1"sv, "i", u"aA"sv, "[aA,a]"},
    {u"\\1(a)"sv, "", u"aa"sv, "[a,a]"},
    {u"(a\\1)"sv, "", u"aa"sv, "[a,a]"},
    {u"(?:(a)|b\\1)+"sv, "", u"aba"sv, "[aba,a]"},
    // lookahead: atomic, captures kept (positive) or undefined (negative), quantifiable
    {u"(?=(a+))"sv, "", u"baaabac"sv, "[,aaa]"},
    {u"(?=(a+))a*b\\1"sv, "", u"baaabac"sv, "[aba,a]"},
    {u"(.*?)a(?!(a+)b\\2c)\\2(.*)"sv, "", u"baaabaac"sv, "[baaabaac,ba,~,abaac]"},
    {u"(?!(a))\\1b"sv, "", u"b"sv, "[b,~]"},
    {u"(?=a)*a"sv, "", u"a"sv, "[a]"},
    {u"(?=a){2}a"sv, "", u"a"sv, "[a]"},
    {u"(?!a)+b"sv, "", u"b"sv, "[b]"},
    {u"a(?=b)"sv, "g", u"abac"sv, "[a]"},
    // anchors, with and without Multiline, at every line terminator
    {u"a(?!b)"sv, "g", u"abac"sv, "[a]"},
    {u"^a"sv, "g",
     u"a\x0a"
     u"a"sv,
     "[a]"},
    {u"^a"sv, "mg",
     u"a\x0a"
     u"a\x0d"
     u"a\u2028a\u2029a"sv,
     "[a] [a] [a] [a] [a]"},
    {u"a$"sv, "g",
     u"a\x0a"
     u"a"sv,
     "[a]"},
    {u"a$"sv, "mg",
     u"a\x0a"
     u"a\x0d"
     u"a\u2028a\u2029a"sv,
     "[a] [a] [a] [a] [a]"},
    {u"^$"sv, "mg",
     u"\x0a"
     u"\x0a"
     u""sv,
     "[] [] []"},
    {u"$"sv, "g", u"ab"sv, "[]"},
    {u"^"sv, "mg",
     u"a\x0d"
     u"\x0a"
     u"b"sv,
     "[] [] []"},
    // word boundaries over [A-Za-z0-9_]
    {u"\\bx\\b"sv, "g", u"x xx x_x -x-"sv, "[x] [x]"},
    {u"\\Bx"sv, "g", u"x xx ax"sv, "[x] [x]"},
    {u"\\b"sv, "g", u"ab cd"sv, "[] [] [] []"},
    // class escapes and the dot
    {u"\\w+"sv, "g", u"ab_1 \u00e9\u03c3x"sv, "[ab_1] [x]"},
    {u"\\W+"sv, "g", u"ab_1 \u00e9\u03c3x"sv, "[ \\u00e9\\u03c3]"},
    {u"\\d+"sv, "g", u"12a\uff1134"sv, "[12] [34]"},
    {u"\\D+"sv, "g", u"12a\uff1134"sv, "[a\\uff11]"},
    {u"\\s+"sv, "g",
     u"a\x09"
     u"\x0b"
     u"\x0c"
     u" \u00a0\u1680\u2000\u200a\u202f\u205f\u3000\ufeffb"sv,
     "[\\u0009\\u000b\\u000c \\u00a0\\u1680\\u2000\\u200a\\u202f\\u205f\\u3000\\ufeff]"},
    {u"\\s"sv, "g",
     u"\x0a"
     u"\x0d"
     u"\u2028\u2029x\u180e\u200b"sv,
     "[\\u000a] [\\u000d] [\\u2028] [\\u2029]"},
    {u"\\S+"sv, "g", u"a b\u00a0c"sv, "[a] [b] [c]"},
    {u"."sv, "g",
     u"a\x0a"
     u"b\x0d"
     u"c\u2028d\u2029e\u0085f"sv,
     "[a] [b] [c] [d] [e] [\\u0085] [f]"},
    {u".+"sv, "",
     u"abc\x0a"
     u"def"sv,
     "[abc]"},
    {u"[^]"sv, "g",
     u"a\x0a"
     u""sv,
     "[a] [\\u000a]"},
    // character classes
    {u"[]"sv, "", u"a"sv, ""},
    {u"[^a-c]+"sv, "g", u"abcdefa"sv, "[def]"},
    {u"[a-c\\d]+"sv, "g", u"xab1c2x"sv, "[ab1c2]"},
    {u"[\\w-]+"sv, "", u"a-b_c d"sv, "[a-b_c]"},
    {u"[\\d-z]+"sv, "", u"1-z a"sv, "[1-z]"},
    {u"[a-\\d]+"sv, "", u"a-1 z"sv, "[a-1]"},
    {u"[-a]+"sv, "", u"-a-b"sv, "[-a-]"},
    {u"[a-]+"sv, "", u"a-b"sv, "[a-]"},
    {u"[\\b]"sv, "",
     u"a\x08"
     u"b"sv,
     "[\\u0008]"},
    {u"[\\B]"sv, "", u"aB"sv, "[B]"},
    {u"[\\c1]"sv, "",
     u"\x11"
     u""sv,
     "[\\u0011]"},
    {u"[\\c_]"sv, "",
     u"\x1f"
     u""sv,
     "[\\u001f]"},
    {u"[\\cJ]"sv, "",
     u"\x0a"
     u""sv,
     "[\\u000a]"},
    {u"\\cJ"sv, "",
     u"\x0a"
     u""sv,
     "[\\u000a]"},
    {u"\\cj"sv, "",
     u"\x0a"
     u""sv,
     "[\\u000a]"},
    {u"\\c1"sv, "", u"\\c1"sv, "[\\c1]"},
    // escapes, and the leniency of the browsers
    {u"\\c"sv, "", u"\\c"sv, "[\\c]"},
    {u"\\x41\\x4"sv, "g", u"Ax4"sv, "[Ax4]"},
    {u"\\u0041\\u004"sv, "g", u"Au004"sv, "[Au004]"},
    {u"\\u03a3"sv, "i", u"\u03c3\u03c2"sv, "[\\u03c3]"},
    {u"\\0"sv, "",
     u"a\x00"
     u""sv,
     "[\\u0000]"},
    {u"\\07"sv, "",
     u"\x07"
     u""sv,
     "[\\u0007]"},
    {u"\\12"sv, "",
     u"\x0a"
     u""sv,
     "[\\u000a]"},
    {u"\\377"sv, "", u"\u00ff"sv, "[\\u00ff]"},
    {u"\\400"sv, "", u" 0"sv, "[ 0]"},
    {u"\\8"sv, "", u"8"sv, "[8]"},
    {u"\\9a"sv, "", u"9a"sv, "[9a]"},
    {u"(a)\\2"sv, "",
     u"a\x02"
     u""sv,
     "[a\\u0002,a]"},
    {u"(a)\\18"sv, "",
     u"a\x01"
     u"8"sv,
     "[a\\u00018,a]"},
    {u"\\k"sv, "", u"k"sv, "[k]"},
    {u"\\a\\e\\q"sv, "", u"aeq"sv, "[aeq]"},
    {u"]"sv, "", u"]"sv, "[]]"},
    {u"}"sv, "", u"}"sv, "[}]"},
    {u"{"sv, "", u"{"sv, "[{]"},
    {u"a{"sv, "", u"a{"sv, "[a{]"},
    {u"a{1"sv, "", u"a{1"sv, "[a{1]"},
    {u"a{,2}"sv, "", u"a{,2}"sv, "[a{,2}]"},
    {u"a{{1}"sv, "", u"a{"sv, "[a{]"},
    {u"a"sv, "i", u"A"sv, "[A]"},
    {u"\\u00e9"sv, "i", u"\u00c9"sv, "[\\u00c9]"},
    {u"\\u03c3"sv, "ig", u"\u03a3\u03c3\u03c2"sv, "[\\u03a3] [\\u03c3] [\\u03c2]"},
    {u"\\u03c2"sv, "ig", u"\u03a3\u03c3\u03c2"sv, "[\\u03a3] [\\u03c3] [\\u03c2]"},
    // IgnoreCase by canonical (upper-case) forms
    {u"\\u0434"sv, "i", u"\u0414"sv, "[\\u0414]"},
    {u"\\uff41"sv, "i", u"\uff21"sv, "[\\uff21]"},
    {u"\\u00df"sv, "i", u"SS\u1e9e\u00df"sv, "[\\u00df]"},
    {u"\\u1e9e"sv, "i", u"\u00df"sv, ""},
    {u"\\u017f"sv, "i", u"sS\u017f"sv, "[\\u017f]"},
    {u"s"sv, "ig", u"sS\u017f"sv, "[s] [S]"},
    {u"k"sv, "ig", u"kK\u212a"sv, "[k] [K]"},
    {u"\\u212a"sv, "ig", u"kK\u212a"sv, "[\\u212a]"},
    {u"\\u0131"sv, "ig", u"iI\u0131\u0130"sv, "[\\u0131]"},
    {u"i"sv, "ig", u"iI\u0131\u0130"sv, "[i] [I]"},
    {u"\\u00b5"sv, "ig", u"\u00b5\u039c\u03bc"sv, "[\\u00b5] [\\u039c] [\\u03bc]"},
    {u"\\u01c5"sv, "ig", u"\u01c4\u01c5\u01c6"sv, "[\\u01c4] [\\u01c5] [\\u01c6]"},
    {u"[a-z]+"sv, "i", u"ABC"sv, "[ABC]"},
    {u"[^a-z]+"sv, "i", u"ABC12"sv, "[12]"},
    {u"[\\u03b1-\\u03c9]+"sv, "i", u"\u0391\u03a3\u03c2"sv, "[\\u0391\\u03a3\\u03c2]"},
    {u"[k]"sv, "ig", u"kK\u212a"sv, "[k] [K]"},
    {u"[\\u212a]"sv, "ig", u"kK\u212a"sv, "[\\u212a]"},
    {u"\\w"sv, "ig", u"\u017f\u212a"sv, ""},
    {u"\\W"sv, "ig", u"\u017f\u212a"sv, "[\\u017f] [\\u212a]"},
    {u"(a)\\1"sv, "i", u"aA"sv, "[aA,a]"},
    {u"(\\u03c3)\\1+"sv, "i", u"\u03c3\u03a3\u03c2"sv, "[\\u03c3\\u03a3\\u03c2,\\u03c3]"},
    {u"[^\\W]+"sv, "", u"ab_\u00e9"sv, "[ab_]"},
    {u"[\\S\\s]+"sv, "",
     u"a\x0a"
     u"b"sv,
     "[a\\u000ab]"},
};

TEST(RegexEngine, MatchesEveryConstructAsEcmaScript) {
  for (const Row& row : kMatchRows) {
    EXPECT_EQ(runRow(row.pattern, row.flags, row.subject), row.expected)
        << "pattern " << show(row.pattern) << " flags " << row.flags << " subject " << show(row.subject);
  }
}

// Patterns that are not ES3 (or that the browsers reject too).
const char16_t* const kRejected[] = {
    u"(",          u")",
    u"a)",         u"(a",
    u"((a)",       u"(?:a",
    u"(?=a",       u"[a",
    u"[",          u"[\\]",
    u"\\",         u"a\\",
    u"[a\\",       u"*",
    u"+a",         u"?",
    u"a**",        u"a*??",
    u"a+*",        u"a{1}{2}",
    u"|*",         u"(*)",
    u"^*",         u"$+",
    u"\\b*",       u"\\B{2}",
    u"{1}",        u"{1,}",
    u"x{3,2}",     u"x{99999999999,5}",
    u"[z-a]",      u"[\\u03c9-\\u03b1]",
    u"(?<=a)b",    u"(?<!a)b",
    u"(?<name>a)", u"(?i)a",
    u"(?m:a)",     u"(?",
    u"(?P<n>a)",   u"(?#comment)",
};

TEST(RegexEngine, RejectsWhatIsNotEs3) {
  for (const char16_t* pattern : kRejected) {
    Program program;
    RegexError error;
    EXPECT_FALSE(compileRegex(pattern, {}, program, error)) << show(pattern);
    EXPECT_NE(error.code, RegexErrorCode::None) << show(pattern);
  }
}

TEST(RegexEngine, ReportsTheErrorAndWhereItIs) {
  Program program;
  RegexError error;
  ASSERT_FALSE(compileRegex(u"ab(cd", {}, program, error));
  EXPECT_EQ(error.code, RegexErrorCode::UnmatchedParenthesis);
  EXPECT_EQ(error.offset, 2);
  ASSERT_FALSE(compileRegex(u"ab[z-a]", {}, program, error));
  EXPECT_EQ(error.code, RegexErrorCode::RangeOutOfOrder);
  EXPECT_EQ(error.offset, 3);
}

TEST(RegexEngine, NestingIsBoundedAndDeeperPatternsAreRejected) {
  std::u16string fine, deep;
  for (int k = 0; k < 150; ++k) fine += u"(?:";
  fine += u"a";
  for (int k = 0; k < 150; ++k) fine += u")*";
  for (int k = 0; k < 100000; ++k) deep += u"(?:";
  for (int k = 0; k < 100000; ++k) deep += u")";
  Program program;
  RegexError error;
  EXPECT_TRUE(compileRegex(fine, {}, program, error));
  EXPECT_FALSE(compileRegex(deep, {}, program, error));
  EXPECT_EQ(error.code, RegexErrorCode::TooDeep);
}

TEST(RegexEngine, LongSubjectsNeedNoRecursion) {
  // Long runs of units through a general loop, a star and a backreference.
  const std::u16string subject(200000, u'a');
  EXPECT_EQ(runRow(u"^(?:a|b)*$", "", subject).size(), subject.size() + 2);
  EXPECT_EQ(runRow(u"(a*)\\1$", "", subject).size(), 2 * subject.size() / 2 + subject.size() / 2 + 3);
  EXPECT_EQ(runRow(u"[^b]*?$", "", subject).size(), subject.size() + 2);
}

TEST(RegexEngine, ARunPastTheMemoryBoundFailsCleanly) {
  Program program;
  RegexError error;
  ASSERT_TRUE(compileRegex(u"(?:(a)|b)*c", {}, program, error));
  Matcher matcher(program);
  matcher.setMemoryLimit(1 << 20);
  // The "c" that every match needs is there, after the "x" that fails the run at its end.
  const std::u16string subject = std::u16string(200000, u'a') + u"xc";
  std::vector<int> captures;
  EXPECT_EQ(matcher.search(subject, 0, captures), MatchResult::Failed);
  // The same matcher works again afterwards.
  EXPECT_EQ(matcher.search(std::u16string_view(u"abac"), 0, captures), MatchResult::Found);
  EXPECT_EQ(captures[0], 0);
  EXPECT_EQ(captures[1], 4);
}

// Faults found on the way, kept so they stay mended.
const Row kFormerBugs[] = {
    // A "{" that starts no quantifier is a literal that may itself be quantified.
    {u"a{{0,1}"sv, "", u"ab"sv, "[a]"},
    {u"{{2}"sv, "", u"{{"sv, "[{{]"},
    {u"a{*b"sv, "", u"a{{{b"sv, "[a{{{b]"},
};

// The matcher's shortcuts: the prefix scan, stars that scan for what follows them (a unit, then the
// literal after it), and the note of lazy runs known to fail. Each must give the plain result.
const Row kShortcutRows[] = {
    {u"\"(.*?),x"sv, "g", u"\"a,b,\"c,x \"d,x"sv, "[\"a,b,\"c,x,a,b,\"c] [\"d,x,d]"},
    {u"x(.*?)y"sv, "g",
     u"x..\x0a"
     u"x..y x\x0d"
     u"y"sv,
     "[x..y,..]"},
    {u"x(.*?),y"sv, "g",
     u"x,a,b x,c\x0a"
     u"x,y"sv,
     "[x,y,]"},
    {u"a(.*?)b(.*?)c"sv, "g", u"a1b2 a3b4c a5"sv, "[a1b2 a3b4c,1,2 a3b4]"},
    {u"a(.{0,2}?),b"sv, "g", u"a123,b a12,b a,b"sv, "[a12,b,12] [a,b,]"},
    {u"a([^,]*?),b"sv, "g", u"a1,a2,b"sv, "[a2,b,2]"},
    {u"(.*),x"sv, "g", u"1,x2,x3,y"sv, "[1,x2,x,1,x2]"},
    {u"(.*?)(,x|,y)"sv, "", u"1,z,y"sv, "[1,z,y,1,z,,y]"},
    {u"EXPIRATION(.*?),\"K"sv, "i", u"expiration1,\"\u212a expiration2,\"k"sv,
     "[expiration1,\"\\u212a expiration2,\"k,1,\"\\u212a expiration2]"},
    {u"ab.*?c"sv, "g", u"xxabxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxc abc"sv,
     "[abxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxc] [abc]"},
};

TEST(RegexEngine, ShortcutsGiveThePlainResults) {
  for (const Row& row : kShortcutRows) {
    EXPECT_EQ(runRow(row.pattern, row.flags, row.subject), row.expected) << "pattern " << show(row.pattern);
  }
}

// Which patterns take the chain path (literals joined by lazy dot runs), as the program dump shows it:
// the chain line, or empty for a pattern that the instruction loop runs.
struct ChainRow {
  std::u16string_view pattern;
  const char* flags;
  const char* chain;
};
const ChainRow kChainRows[] = {
    {u"\"expiration_time\":(.*?),\"pokemonId\":\"(.*?)\",\"latitude\":(.*?),\"longitude\":(.*?),"sv, "ig",
     "chain [\"EXPIRATION_TIME\":] run(1) [,\"POKEMONID\":\"] run(2) [\",\"LATITUDE\":] run(3) [,\"LONGITUDE\":] "
     "run(4) [,]"},
    {u"\"expiration_time\":(.*?),"sv, "", "chain [\"expiration_time\":] run(1) [,]"},
    {u"a.*?b(.*?)c"sv, "m", "chain [a] run(0) [b] run(1) [c]"},
    {u"a(?:.*?)b"sv, "", "chain [a] run(0) [b]"},
    {u"\u03c3(.*?)\u4e2d"sv, "i", "chain [\\u03a3] run(1) [\\u4e2d]"},
    {u"a(.*?)b"sv, "gm", "chain [a] run(1) [b]"},
    // Other shapes: a greedy or bounded run, a run of anything but ".", a run at either end, two runs
    // in a row, a group around a literal, a line terminator in a literal, an alternative, an anchor.
    {u"a(.*)b"sv, "", ""},
    {u"a(.+?)b"sv, "", ""},
    {u"a(.{0,9}?)b"sv, "", ""},
    {u"a([^,]*?)b"sv, "", ""},
    {u"(.*?)b"sv, "", ""},
    {u"a(.*?)"sv, "", ""},
    {u"a(.*?)(.*?)b"sv, "", ""},
    {u"a(.*?)(b)"sv, "", ""},
    {u"(a)(.*?)b"sv, "", ""},
    {u"a(.*?)\nb"sv, "", ""},
    {u"a(.*?)b|c"sv, "", ""},
    {u"^a(.*?)b"sv, "", ""},
    {u"ab"sv, "", ""},
};

TEST(RegexEngine, ChainPatternsAreChosenAtCompileTime) {
  for (const ChainRow& row : kChainRows) {
    const std::string_view flags = row.flags;
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern,
                             {flags.find('i') != std::string_view::npos, flags.find('m') != std::string_view::npos},
                             program, error));
    const std::string dump = dumpProgram(program);
    const std::size_t at = dump.find("chain");
    const std::string line = at == std::string::npos ? std::string() : dump.substr(at, dump.find('\n', at) - at);
    EXPECT_EQ(line, row.chain) << "pattern " << show(row.pattern);
  }
}

// The chain path and the instruction loop, over UTF-16 and over bytes, give the same matches: each run
// ends where its literal first stands, a line terminator before it fails the attempt, and what one
// attempt learnt about failing runs keeps later ones short.
struct ChainCase {
  std::u16string_view pattern;
  const char* flags;
  std::u16string_view subject;
  const char* expected;
};
const ChainCase kChainCases[] = {
    {u"a(.*?)b(.*?)c"sv, "g", u"a1b2 a3b4c a5"sv, "[a1b2 a3b4c,1,2 a3b4]"},
    {u"a(.*?)b(.*?)c"sv, "g", u"a1b2\nb3c a4b5c"sv, "[a4b5c,4,5]"},
    {u"a(.*?)b(.*?)c"sv, "g", u"a1b2\u2028b3c a4b5c"sv, "[a4b5c,4,5]"},
    {u"x(.*?)yz"sv, "gi", u"X1yY2YZ xyz"sv, "[X1yY2YZ,1yY2] [xyz,]"},
    {u"ab(.*?)ab"sv, "g", u"ababab abab"sv, "[abab,] [ab ab, ]"},
    {u"a.*?aa(.*?)a"sv, "g", u"aaaaaa"sv, "[aaaa,]"},
    {u"\"k\":(.*?),"sv, "gi", u"{\"K\":1,\"\u212a\":2,\"k\":3}"sv, "[\"K\":1,,1]"},
    {u"\u03c3(.*?)\u03c3"sv, "gi", u"\u03a3a\u03c2 b\u03c3"sv, "[\\u03a3a\\u03c2,a]"},
    {u"e(.*?),l(.*?),"sv, "g", u"e1,x,e2,x,e3,l4,"sv, "[e1,x,e2,x,e3,l4,,1,x,e2,x,e3,4]"},
    {u"e(.*?),l(.*?),"sv, "g", u"e1,x,e2,x,e3,l4"sv, ""},
};

TEST(RegexEngine, ChainPathGivesThePlainResults) {
  for (const ChainCase& row : kChainCases) {
    const std::string_view flags = row.flags;
    const bool global = flags.find('g') != std::string_view::npos;
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern, {flags.find('i') != std::string_view::npos, false}, program, error));
    ASSERT_FALSE(program.chain.literals.empty()) << "pattern " << show(row.pattern);
    EXPECT_EQ(runRow(row.pattern, row.flags, row.subject), row.expected) << "pattern " << show(row.pattern);
    std::vector<int> chained, plain;
    Matcher matcher(program);
    ASSERT_EQ(collectMatches(matcher, row.subject, global, chained), MatchResult::Found);
    Matcher general(program);
    general.setChainEnabled(false);
    ASSERT_EQ(collectMatches(general, row.subject, global, plain), MatchResult::Found);
    EXPECT_EQ(chained, plain) << "pattern " << show(row.pattern);
    bool ascii = true;
    for (char16_t u : row.subject) ascii = ascii && u < 0x80;
    if (!ascii) continue;
    const std::string bytes(row.subject.begin(), row.subject.end());
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<int> chainedBytes, plainBytes;
    ByteMatcher byteMatcher(program);
    ASSERT_EQ(collectMatches(byteMatcher, text, bytes.size(), global, chainedBytes), MatchResult::Found);
    ByteMatcher generalBytes(program);
    generalBytes.setChainEnabled(false);
    ASSERT_EQ(collectMatches(generalBytes, text, bytes.size(), global, plainBytes), MatchResult::Found);
    EXPECT_EQ(chainedBytes, plain) << "pattern " << show(row.pattern);
    EXPECT_EQ(plainBytes, plain) << "pattern " << show(row.pattern);
  }
}

// Patterns that backtrack exponentially in a plain backtracking matcher: without back-references the
// matcher notes the loop states from which the rest of the pattern failed, so each is tried once; these
// rows would not finish otherwise. The results are those of V8.
const Row kBacktrackRows[] = {
    {u"(a*)*b"sv, "", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac"sv, ""},
    {u"(a+)+b"sv, "g", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"sv,
     "[aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa]"},
    {u"(x|(xy)+|y)+z"sv, "", u"xyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyx"sv, ""},
    {u"(x|(xy)+|y)+z"sv, "", u"xyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxz"sv,
     "[xyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxz,x,~]"},
    {u"^(\\w+\\s?)*$"sv, "", u"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa !"sv, ""},
    {u"((a|b)+|(c)+)+d"sv, "i", u"abcabcabcabcabcabcabcabcabcabcabcabcabcabcx"sv, ""},
    {u"(?:(a)|(?:a)+|b)*c"sv, "", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"sv, ""},
    {u"(?:a|a(?=a))*(?!a)b"sv, "", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac"sv, ""},
    {u"((?:a?){2}a)*x"sv, "", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"sv, ""},
};

TEST(RegexEngine, NestedLoopsThatFailStayPolynomial) {
  for (const Row& row : kBacktrackRows) {
    EXPECT_EQ(runRow(row.pattern, row.flags, row.subject), row.expected) << "pattern " << show(row.pattern);
  }
}

// Shapes that backtracked exponentially or by a high power before the memo of failed states reached
// lookahead bodies, counts past 255 and back-references, or before the check for units that every match
// needs: the subject is `head` repeated `times` times, then `tail`. The expected indices are V8's:
// start and end of the match and of each group (-1,-1 for one that took no part), matches split by " | ".
struct SpanRow {
  std::u16string_view pattern;
  const char* flags;
  std::u16string_view head;
  int times;
  std::u16string_view tail;
  const char* expected;
};
const SpanRow kMemoRows[] = {
    {u"(?=(?!({))([^]{1,})*?((c11)){3})(?:\\S)"sv, "g", u""sv, 0, u"<\nc\"7\u4e2d\u0451b,bxBc\"\u6587,\"0xc;@\u0401["sv,
     ""},
    {u"(?:a?b?){16000}."sv, "", u"ab"sv, 8000, u""sv, "0,16000"},
    {u"(?=(x*)*\u0414)"sv, "", u"x"sv, 24, u""sv, ""},
    {u"(.*)*\u0414\\1"sv, "", u"x"sv, 24, u""sv, ""},
    {u"(?=(x*)*\u0414)"sv, "", u"x"sv, 24, u"\u0414"sv, "0,0,0,24"},
    {u"(.*)*\u0414\\1"sv, "g", u"x"sv, 12, u"\u0414x"sv, "0,14,11,12"},
    {u"(x+x+)+y"sv, "", u"x"sv, 1000, u"zy"sv, ""},
    {u"(x+x+)+y"sv, "", u"x"sv, 12, u"y"sv, "0,13,0,12"},
    {u"(a*)*b"sv, "", u"a"sv, 4000, u"cb"sv, "4001,4002,-1,-1"},
    {u"(?:a?){100}a{100}b"sv, "", u"a"sv, 3000, u"cb"sv, ""},
    {u"(?:a?){10}a{10}b"sv, "", u"a"sv, 30, u"b"sv, "10,31"},
    {u"(a|b)*\\1c"sv, "", u"ab"sv, 4000, u"dc"sv, "8001,8002,-1,-1"},
    {u"(a|b)*\\1c"sv, "", u"ab"sv, 20, u"bc"sv, "0,42,39,40"},
    {u"(?:(a)|b\\1)+c"sv, "", u"ab"sv, 4, u"d"sv, ""},
    {u"(?:a(?=(b*)*c)|d)+e"sv, "", u"abbbabbd"sv, 1, u"e"sv, "7,9,-1,-1"},
    {u"(?!(x*)*y)x"sv, "g", u"x"sv, 4, u"y"sv, ""},
    {u"(?:x(?!(y*?)*z))+w"sv, "", u"xyxyyxw"sv, 1, u""sv, "5,7,-1,-1"},
    {u"\u0430\u0431\u0432(.*?)\u0433\u0434\u0435"sv, "i", u"\u0451"sv, 30, u"\u0410\u0411\u0412x\u0413\u0434\u0415"sv,
     "30,37,33,34"},
    // What every match needs: an optional part, a negative lookahead, an alternative without it or a
    // count of zero does not make a unit required; case folding widens it.
    {u"[^\\x00-\\xff]"sv, "", u"abc"sv, 1, u""sv, ""},
    {u"a|\u0414"sv, "i", u"xy\u0434"sv, 1, u""sv, "2,3"},
    {u"(?:\u0414|b)x"sv, "", u"bbx"sv, 1, u""sv, "1,3"},
    {u"(?:\u0414)?x"sv, "", u"x"sv, 1, u""sv, "0,1"},
    {u"\u0414{0}x"sv, "", u"x"sv, 1, u""sv, "0,1"},
    {u"(?!\u0414)x"sv, "", u"x"sv, 1, u""sv, "0,1"},
    {u"(?=x)\u03c3"sv, "ig", u"x\u03a3x\u03c2"sv, 1, u""sv, ""},
    // A loop's head fails at once where the rest of the pattern needs more text than is left: what a
    // lookahead's body or a back-reference may take after it does not count, nor does what lies after
    // the lookahead a loop is in.
    {u"(?:a?b?){6}."sv, "", u"ab"sv, 3, u""sv, "0,6"},
    {u"(?:a?b?){6}.."sv, "", u"ab"sv, 3, u""sv, "0,6"},
    {u"(?:x?){5}(?=y)yz"sv, "", u"xxyz"sv, 1, u""sv, "0,4"},
    {u"(?=(a?){3}b)(a*)ab"sv, "", u"aaab"sv, 1, u""sv, "0,4,2,3,0,2"},
    {u"(?:(?:a?){3}b)+c"sv, "", u"abaabc"sv, 1, u""sv, "0,6"},
    {u"((?:a?){2})\\1\\1x"sv, "", u"aaaax"sv, 1, u""sv, "1,5,1,2"},
    {u"(?:a?){4}(?!b).."sv, "g", u"aaab"sv, 1, u""sv, "0,4"},
    {u"(?:ab?){2,}?b{2}$"sv, "", u"abababb"sv, 1, u""sv, "0,7"},
};

std::u16string spanSubject(const SpanRow& row) {
  std::u16string subject;
  for (int k = 0; k < row.times; ++k) subject += row.head;
  return subject += row.tail;
}

// `setUp`, when given, sets the matcher's bounds before the run.
std::string runSpans(const SpanRow& row, void (*setUp)(Matcher&) = nullptr) {
  const std::u16string subject = spanSubject(row);
  const std::string_view flags = row.flags;
  Program program;
  RegexError error;
  if (!compileRegex(row.pattern, {flags.find('i') != std::string_view::npos, flags.find('m') != std::string_view::npos},
                    program, error))
    return "ERROR";
  Matcher matcher(program);
  if (setUp) setUp(matcher);
  std::vector<int> captures;
  if (collectMatches(matcher, subject, flags.find('g') != std::string_view::npos, captures) == MatchResult::Failed)
    return "FAILED";
  std::string out;
  const std::size_t stride = static_cast<std::size_t>(2 * (program.groupCount + 1));
  for (std::size_t k = 0; k < captures.size(); ++k) {
    if (k > 0) out += k % stride == 0 ? " | " : ",";
    out += std::to_string(captures[k]);
  }
  return out;
}

TEST(RegexEngine, FailedStatesAreNotedInLookaheadsPastCountsOf255AndWithBackReferences) {
  for (const SpanRow& row : kMemoRows) {
    EXPECT_EQ(runSpans(row), row.expected) << "pattern " << show(row.pattern) << " times " << row.times;
  }
}

// The note of failed states, full from its first states on, forgets old ones and stays correct.
TEST(RegexEngine, AFullMemoGivesTheSameMatches) {
  for (const SpanRow& row : kMemoRows) {
    if (row.times > 100) continue;  // the long ones need the memo to finish
    const std::u16string subject = spanSubject(row);
    const std::string_view flags = row.flags;
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern, {flags.find('i') != std::string_view::npos, false}, program, error));
    std::vector<int> plain, small;
    Matcher matcher(program);
    ASSERT_EQ(collectMatches(matcher, subject, flags.find('g') != std::string_view::npos, plain), MatchResult::Found);
    Matcher tiny(program);
    tiny.setMemoAfter(0);
    tiny.setMemoLimit(256);
    ASSERT_EQ(collectMatches(tiny, subject, flags.find('g') != std::string_view::npos, small), MatchResult::Found);
    EXPECT_EQ(small, plain) << "pattern " << show(row.pattern);
  }
}

// Lookaheads with loops in their bodies inside repeated groups: the outer loop enters the lookahead at
// every unit, and each entry's body walks the rest of the subject. A lookahead that succeeded keeps one
// undo entry per slot it changed, and the states from which its body reached its end are noted with the
// captures that the path from them set, so these run in memory linear in the subject: the bound of 32 MiB
// (of which the notes may take a quarter) is a small part of what one entry per step of every body would
// take (some 4 GiB for the first). The expected indices are V8's.
const SpanRow kRepeatedLookaheadRows[] = {
    {u"(?:(?=(b)*).)+"sv, "", u"b"sv, 10000, u""sv, "0,10000,9999,10000"},
    {u"((?=(b)*)b)+"sv, "", u"b"sv, 10000, u""sv, "0,10000,9999,10000,9999,10000"},
    {u"(?:(?=(b)+)b)*"sv, "", u"b"sv, 10000, u""sv, "0,10000,9999,10000"},
    {u"(?:(?=(?:b|c)*d).)+"sv, "", u"b"sv, 10000, u"d"sv, "0,10001"},
    {u"a*(?:(?=(?:b|c|bc)*d)\\w)+"sv, "", u"bc"sv, 5000, u"d"sv, "0,10001"},
    // A back-reference after the lookahead does not make the body's states new at every entry.
    {u"^((?=(([^d])+)d)\\w)+\\1"sv, "", u"b"sv, 5000, u"d"sv, "0,5000,4998,4999,4998,5000,4999,5000"},
    // A group around the loop inside the lookahead: its start is the entry's own.
    {u"(?:(?=((b)*)c?).)+"sv, "", u"b"sv, 10000, u""sv, "0,10000,9999,10000,9999,10000"},
    // ... and one that a loop inside the lookahead repeats.
    {u"(?:(?=(?:((b)*)c)*).)+"sv, "", u"bbbc"sv, 1000, u""sv, "0,4000,3999,3999,-1,-1"},
    // A lookahead inside a lookahead, each with its loop.
    {u"(?:(?=(?=(b)*)(b)*).)+"sv, "", u"b"sv, 3000, u""sv, "0,3000,2999,3000,2999,3000"},
};

TEST(RegexEngine, LookaheadsEnteredByARepeatedGroupRunInLinearMemory) {
  for (const SpanRow& row : kRepeatedLookaheadRows) {
    EXPECT_EQ(runSpans(row, [](Matcher& m) { m.setMemoryLimit(32 << 20); }), row.expected)
        << "pattern " << show(row.pattern) << " times " << row.times;
  }
}

// The captures of a lookahead whose body's end was reached from a noted state are those the body's own
// walk sets: inside the loops, around them, after them, reset by the outer group at each iteration, read
// by back-references; with the notes from the first step on, and with a note so small that it forgets
// at once, as without them. The expected indices are V8's.
const SpanRow kNotedLookaheadRows[] = {
    {u"(?:(?=((b)*)c?).)+"sv, "", u"bbbcbb"sv, 1, u""sv, "0,6,5,6,5,6"},
    {u"(?:(?=(b*))\\1c?)+"sv, "", u"bbcbbbcb"sv, 1, u""sv, "0,8,7,8"},
    {u"(?:(?=(?:(b)|(c))*d).)+"sv, "", u"bcbcd"sv, 1, u""sv, "0,5,-1,-1,-1,-1"},
    {u"(?:(?!(b)*c).)+"sv, "", u"bbbxbb"sv, 1, u""sv, "0,6,-1,-1"},
    {u"(?:(?=(?=(b)*)(b)*).)+"sv, "", u"bbxbb"sv, 1, u""sv, "0,5,4,5,4,5"},
    {u"((?=(b)*)b)+\\2"sv, "g", u"bbbxbbb"sv, 1, u""sv, "0,3,1,2,2,3 | 4,7,5,6,6,7"},
    {u"(?:(?=((b)+)(c))?.)*"sv, "", u"bbcbbd"sv, 1, u""sv, "0,6,-1,-1,-1,-1,-1,-1"},
    {u"(?:(?=(?:b(c)?)*(d)).)+"sv, "g", u"bcbbcdbcd"sv, 1, u""sv,
     "0,1,4,5,5,6 | 2,4,4,5,5,6 | 5,7,7,8,8,9 | 8,9,-1,-1,8,9"},
    {u"(?:(a)|(?=(b)*)b)+"sv, "", u"abbab"sv, 1, u""sv, "0,5,-1,-1,4,5"},
    {u"(?:(?=(b)*?c)\\w)+"sv, "", u"bbbcbbc"sv, 1, u""sv, "0,7,-1,-1"},
    {u"(?:x(?=(b)*)|y(?=(b)*))+"sv, "", u"xbbybb"sv, 1, u""sv, "0,1,2,3,-1,-1"},
    {u"(?:(?=(\\w)*\\1).)+"sv, "i", u"bBbB"sv, 1, u""sv, "0,4,-1,-1"},
};

TEST(RegexEngine, NotedLookaheadSuccessesSetTheBodysOwnCaptures) {
  void (*const setUps[])(Matcher&) = {
      nullptr,
      [](Matcher& m) { m.setMemoAfter(0); },
      [](Matcher& m) {
        m.setMemoAfter(0);
        m.setMemoLimit(256);
      },
  };
  for (const SpanRow& row : kNotedLookaheadRows) {
    for (auto* setUp : setUps) EXPECT_EQ(runSpans(row, setUp), row.expected) << "pattern " << show(row.pattern);
  }
}

// A counted loop whose body consumes nothing (empty groups, lookaheads, anchors) runs the body once for
// any minimum and not at all for a minimum of 0, as the program shows; a body that can take a unit keeps
// its loop.
struct DumpRow {
  std::u16string_view pattern;
  const char* dump;
};
const DumpRow kEmptyBodyDumps[] = {
    {u"(?:){100000}$"sv,
     "   0 LineEnd          0 0\n"
     "   1 Match            0 0\n"},
    {u"((?=a){1000,1001}){256}"sv,
     "   0 Open             1 0\n"
     "   1 LookBegin        3 0\n"
     "   2 Char             97 0\n"
     "   3 LookEnd          0 0\n"
     "   4 Close            1 0\n"
     "   5 Match            0 0\n"},
    {u"(?:\\b|$){0,5}x"sv,
     "   0 Char             120 0\n"
     "   1 Match            0 0\n"},
    {u"(?:(?!b)(?=a)){3,}?c"sv,
     "   0 LookBegin        2 1\n"
     "   1 Char             98 0\n"
     "   2 LookEnd          0 0\n"
     "   3 LookBegin        5 0\n"
     "   4 Char             97 0\n"
     "   5 LookEnd          0 0\n"
     "   6 Char             99 0\n"
     "   7 Match            0 0\n"},
    {u"(?:a?){3}"sv,
     "   0 LoopInit         0 0\n"
     "   1 LoopHead         0 0\n"
     "   2 LoopBody         0 0\n"
     "   3 Star             0 0\n"
     "   4 LoopTail         0 1\n"
     "   5 Match            0 0\n"},
    {u"(?:\\1()){2}"sv,
     "   0 LoopInit         0 0\n"
     "   1 LoopHead         0 0\n"
     "   2 LoopBody         0 0\n"
     "   3 Backref          1 0\n"
     "   4 Open             1 0\n"
     "   5 Close            1 0\n"
     "   6 LoopTail         0 1\n"
     "   7 Match            0 0\n"},
};

TEST(RegexEngine, CountsOverBodiesThatConsumeNothingAreNotWalked) {
  for (const DumpRow& row : kEmptyBodyDumps) {
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern, {}, program, error)) << show(row.pattern);
    EXPECT_EQ(dumpProgram(program), row.dump) << "pattern " << show(row.pattern);
  }
}

// The same shapes over long subjects, with a bound of 10,000 backtracking steps: a count walked at a place
// would give its iterations back there one by one. The expected indices are V8's.
const SpanRow kEmptyBodyRows[] = {
    {u"(?:){100000}$"sv, "", u"x"sv, 100000, u""sv, "100000,100000"},
    {u"((?=a){1000,1001}){256}"sv, "g", u"a"sv, 3, u"x"sv, "0,0,0,0 | 1,1,1,1 | 2,2,2,2"},
    {u"(?:(?:){45,300}){256}(?!.)"sv, "", u"a"sv, 100000, u""sv, "100000,100000"},
    {u"(){1000,}(?:b|$)"sv, "", u"a"sv, 100000, u""sv, "100000,100000,100000,100000"},
    {u"(?:(?=(a))|){100000}b"sv, "", u"a"sv, 1000, u"b"sv, "1000,1001,-1,-1"},
    {u"(?:(?=(a))){100000}a\\1"sv, "", u"x"sv, 1000, u"aa"sv, "1000,1002,1000,1001"},
};

TEST(RegexEngine, CountsOverBodiesThatConsumeNothingTakeNoStepsPerIteration) {
  for (const SpanRow& row : kEmptyBodyRows) {
    EXPECT_EQ(runSpans(row, [](Matcher& m) { m.setStepLimit(10000); }), row.expected)
        << "pattern " << show(row.pattern);
  }
}

// Where a match can only start: at a unit of the start set, or also at the subject's end ($, a negative
// lookahead of one unit); a positive lookahead's body bounds it too.
struct StartRow {
  std::u16string_view pattern;
  const char* flags;
  bool atEnd;
  std::u16string_view in, out;  // units the start set holds and lacks
};
const StartRow kStartRows[] = {
    {u"$"sv, "", true, u""sv, u"a\n"sv},
    {u"$"sv, "m", true, u"\n\r\u2028\u2029"sv, u"a"sv},
    {u"(?!.)"sv, "", true, u"\n\r\u2028\u2029"sv, u"a "sv},
    {u"(?![a-c])"sv, "i", true, u"dxD\n"sv, u"aBc"sv},
    {u"(){2}(?:b|$)"sv, "", true, u"b"sv, u"a\n"sv},
    {u"(?=b)\\w"sv, "", false, u"b"sv, u"ac"sv},
    {u"x*$"sv, "", true, u"x"sv, u"a"sv},
};

TEST(RegexEngine, MatchesStartOnlyWhereTheirFirstUnitOrTheEndCanStand) {
  for (const StartRow& row : kStartRows) {
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern,
                             {std::string_view(row.flags).find('i') != std::string_view::npos,
                              std::string_view(row.flags).find('m') != std::string_view::npos},
                             program, error));
    ASSERT_GE(program.startSet, 0) << "pattern " << show(row.pattern);
    EXPECT_EQ(program.startAtEnd, row.atEnd) << "pattern " << show(row.pattern);
    const CharSet& set = program.sets[static_cast<std::size_t>(program.startSet)];
    for (char16_t u : row.in) EXPECT_TRUE(set.contains(u)) << "pattern " << show(row.pattern) << " unit " << int(u);
    for (char16_t u : row.out) EXPECT_FALSE(set.contains(u)) << "pattern " << show(row.pattern) << " unit " << int(u);
  }
}

// How the search finds a match's start, chosen once when the pattern is compiled, for each kind of text.
struct StartScanRow {
  std::u16string_view pattern;
  bool ignoreCase;
  StartScan units, bytes;
};
const StartScanRow kStartScanRows[] = {
    {u"abc"sv, false, StartScan::PrefixUnits, StartScan::PrefixBytes},
    {u"abc"sv, true, StartScan::PrefixUnits, StartScan::PrefixBytes},
    {u"\u03c3x"sv, true, StartScan::PrefixUnits, StartScan::Nowhere},  // sigma: no byte of ASCII text
    {u"\u4e2dx"sv, false, StartScan::PrefixUnits, StartScan::Nowhere},
    {u"a(.*?)bc"sv, true, StartScan::PrefixUnits, StartScan::PrefixBlock},
    {u"[ab]c"sv, false, StartScan::StartSet, StartScan::StartSet},
    {u"(?:a|b)*"sv, false, StartScan::Everywhere, StartScan::Everywhere},
};

TEST(RegexEngine, TheStartScanIsChosenWhenThePatternIsCompiled) {
  for (const StartScanRow& row : kStartScanRows) {
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern, {row.ignoreCase, false}, program, error)) << show(row.pattern);
    EXPECT_EQ(program.unitStart, row.units) << "pattern " << show(row.pattern);
    EXPECT_EQ(program.byteStart, row.bytes) << "pattern " << show(row.pattern);
  }
}

// A set closed under case holds every unit whose canonical form is that of a member, and no other: the
// same as adding, unit by unit, all equivalents of every member (sets closed already come back as they
// are).
TEST(RegexEngine, SetsClosedUnderCaseHoldEveryEquivalentAndNoMore) {
  const auto closed = [](const CharSet& set) {
    CharSet out;
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
      const auto unit = static_cast<char16_t>(u);
      if (set.contains(unit)) {
        out.add(unit);
        for (char16_t other : caseEquivalents(unit)) out.add(other);
      }
    }
    out.finish();
    return out;
  };
  CharSet everything = CharSet::whiteSpace().inverted();
  everything.add(CharSet::whiteSpace());
  everything.finish();
  CharSet letters, greek, mixed;
  letters.add(u'a', u'z');
  letters.finish();
  greek.add(0x03A3);
  greek.add(0x00B5);
  greek.finish();
  mixed.add(u'A', u'Z');
  mixed.add(0x0100, 0x017F);
  mixed.add(0x212A);
  mixed.finish();
  const CharSet sets[] = {
      everything,          CharSet::whiteSpace().inverted(), letters, letters.inverted(), greek, mixed.inverted(),
      CharSet::wordUnits()};
  for (const CharSet& set : sets) EXPECT_EQ(set.closedUnderCase().ranges(), closed(set).ranges());
}

// The sets of units that every match needs, as the compiler finds them (rarest first).
struct RequiredRow {
  std::u16string_view pattern;
  const char* flags;
  std::size_t sets;              // how many
  std::u16string_view firstHas;  // units the first of them holds, or empty
};
const RequiredRow kRequiredRows[] = {
    {u"(.*)*\u0414\\1"sv, "", 1, u"\u0414"sv},
    {u"(?=(x*)*\u0414)"sv, "", 1, u"\u0414"sv},
    {u"a\u0434"sv, "i", 2, u"\u0414\u0434"sv},
    {u"(?:a|\u0414)b"sv, "", 2, u"b"sv},
    {u"(?:a|\u0414)\u4e2d"sv, "", 2, u"\u4e2d"sv},
    {u"(a?)b*(?!c)(?:d){0}\\1|e"sv, "", 0, u""sv},
    {u"x(?:y)+"sv, "", 2, u"x"sv},
    {u"."sv, "", 0, u""sv},
};

TEST(RegexEngine, RequiredUnitsAreThoseOfEveryMatch) {
  for (const RequiredRow& row : kRequiredRows) {
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(row.pattern, {std::string_view(row.flags) == "i", false}, program, error));
    ASSERT_EQ(program.requiredSets.size(), row.sets) << "pattern " << show(row.pattern);
    if (row.sets == 0) continue;
    const CharSet& first = program.sets[static_cast<std::size_t>(program.requiredSets[0])];
    for (char16_t u : row.firstHas) EXPECT_TRUE(first.contains(u)) << "pattern " << show(row.pattern);
  }
}

// A minimum longer than the rest of the subject fails at once, before any unit is compared.
TEST(RegexEngine, MinimumsLongerThanTheSubjectFailAtOnce) {
  const std::u16string subject(1000000, u'a');
  const std::u16string_view patterns[] = {u"a{2147483647}"sv, u"(?:a){2147483647}"sv, u"b|a{1000001}"sv,
                                          u"(?:a(?:a)){500001}"sv, u"x*a{1000001}"sv};
  for (std::u16string_view pattern : patterns) {
    Program program;
    RegexError error;
    ASSERT_TRUE(compileRegex(pattern, {}, program, error)) << show(pattern);
    Matcher matcher(program);
    std::vector<int> captures;
    EXPECT_EQ(collectMatches(matcher, subject, true, captures), MatchResult::Found) << show(pattern);
    EXPECT_TRUE(captures.empty()) << show(pattern);
  }
  EXPECT_EQ(runRow(u"a{3}"sv, "g", u"aaaaaaa"sv), "[aaa] [aaa]");
}

// A subject without a unit that every match needs has no match, however the pattern would backtrack
// over it: the search ends before the first attempt, well inside any bound.
TEST(RegexEngine, ASubjectWithoutARequiredUnitFailsBeforeAnyAttempt) {
  Program program;
  RegexError error;
  ASSERT_TRUE(compileRegex(u"(?:(a)|b)*c", {}, program, error));
  Matcher matcher(program);
  matcher.setMemoryLimit(1 << 20);
  matcher.setStepLimit(10);
  const std::u16string subject(200000, u'a');
  std::vector<int> captures;
  EXPECT_EQ(matcher.search(subject, 0, captures), MatchResult::NotFound);
  EXPECT_EQ(matcher.search(subject + u"c", 0, captures), MatchResult::Failed);  // there: the bounds apply
}

TEST(RegexEngine, FormerBugsStayMended) {
  for (const Row& row : kFormerBugs) {
    EXPECT_EQ(runRow(row.pattern, row.flags, row.subject), row.expected) << "pattern " << show(row.pattern);
  }
}

}  // namespace
