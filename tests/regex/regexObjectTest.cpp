// RegexObject: option defaults, the placeholder, numbering, the three states, byte positions, replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "regex/RegexObject.h"

namespace {

// Each lazy group grows only until the literal text after it fits, so the comma at the end is part
// of the rule: it is what ends the longitude. Without it the last group would match empty text.
const char* const kRecordPattern =
    "#引号expiration_time#引号:(.*?),#引号pokemonId#引号:#引号(.*?)#引号,#引号latitude#引号:(.*?),#引号longitude#引号:("
    ".*?),";
// The optional class takes one quote, or none, before the name. The hyphen in the group's class
// keeps a name such as UTF-8 whole.
const char* const kCharsetPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";

// kRecordPattern works only with quotePlaceholder set, since its quotes are written as the
// placeholder. caseSensitive must stay false for the second record below, whose first two keys are
// in capitals.
RegexOptions recordOptions() {
  RegexOptions o;
  o.caseSensitive = false;
  o.multiline = false;
  o.global = true;
  o.quotePlaceholder = true;
  return o;
}

TEST(RegexObject, RecordPatternReadsTheFourGroupsOfEveryRecord) {
  RegexObject r;
  ASSERT_TRUE(r.create(kRecordPattern,
                       "[{\"expiration_time\":1469283623,\"pokemonId\":\"16\",\"latitude\":37.8,\"longitude\":-122.47,"
                       "\"x\":1},{\"EXPIRATION_TIME\":1,\"POKEMONID\":\"17\",\"latitude\":2,\"longitude\":3},"
                       "{\"expiration_time\":4,\"pokemonId\":\"18\",\"latitude\":5,\"longitude\":6}]",
                       recordOptions()));
  EXPECT_EQ(r.patternText(),
            "\"expiration_time\":(.*?),\"pokemonId\":\"(.*?)\",\"latitude\":(.*?),\"longitude\":(.*?),");
  ASSERT_EQ(r.matchCount(), 2);  // the last record has no comma after its longitude
  EXPECT_EQ(r.subMatchCount(), 4);
  EXPECT_EQ(r.subMatchText(1, 1), "1469283623");
  EXPECT_EQ(r.subMatchText(1, 2), "16");
  EXPECT_EQ(r.subMatchText(1, 3), "37.8");
  EXPECT_EQ(r.subMatchText(1, 4), "-122.47");
  // The keys before this value are EXPIRATION_TIME and POKEMONID, so this record is found only by
  // ignoring case.
  EXPECT_EQ(r.subMatchText(2, 2), "17");
  EXPECT_EQ(r.subMatchText(2, 4), "3}");  // runs on to the next comma
}

TEST(RegexObject, PlaceholderIsReplacedOnlyWhenAsked) {
  RegexObject r;
  // By default the placeholder is ordinary text. The subject holds both spellings of the quoted
  // letter, so the match text shows which one the pattern looked for.
  ASSERT_TRUE(r.create("#引号a#引号", "#引号a#引号 \"a\""));
  EXPECT_EQ(r.patternText(), "#引号a#引号");
  ASSERT_EQ(r.matchCount(), 1);
  EXPECT_EQ(r.matchText(1), "#引号a#引号");
  RegexOptions o;
  o.quotePlaceholder = true;
  ASSERT_TRUE(r.create("#引号a#引号", "#引号a#引号 \"a\"", o));
  EXPECT_EQ(r.patternText(), "\"a\"");
  ASSERT_EQ(r.matchCount(), 1);
  EXPECT_EQ(r.matchText(1), "\"a\"");
}

TEST(RegexObject, FreshObjectGivesEmptyResults) {
  RegexObject r;
  // Any start value but -2 would do: it shows that the call itself wrote the -2, which stands for
  // "no such text". A real position counts from 0.
  int position = 7;
  EXPECT_EQ(r.patternText(), "");
  EXPECT_EQ(r.matchCount(), 0);
  EXPECT_EQ(r.subMatchCount(), 0);
  EXPECT_EQ(r.matchText(1, position, true), "");
  EXPECT_EQ(position, -2);
  EXPECT_EQ(r.subMatchText(1, 1), "");
  EXPECT_EQ(r.replace("x"), "");
}

TEST(RegexObject, RejectedPatternFailsAndDropsEarlierResults) {
  RegexObject r;
  ASSERT_TRUE(r.create("(a)", "aa"));
  ASSERT_EQ(r.matchCount(), 2);
  EXPECT_FALSE(r.create("(a", "aa"));
  // The rejected pattern stays readable although the matches of the earlier one are gone.
  EXPECT_EQ(r.patternText(), "(a");
  EXPECT_EQ(r.matchCount(), 0);
  EXPECT_EQ(r.subMatchCount(), 0);
  EXPECT_EQ(r.matchText(1), "");
  EXPECT_EQ(r.subMatchText(1, 1), "");
  EXPECT_EQ(r.replace("x"), "");
}

TEST(RegexObject, SecondCreateShowsOnlyItsOwnMatches) {
  RegexObject r;
  ASSERT_TRUE(r.create("a", "aaa"));
  // The counts differ on purpose, three matches and then two, and only the second pattern has a
  // group, so anything left over from the first call would show.
  ASSERT_TRUE(r.create("(b)", "abab"));
  ASSERT_EQ(r.matchCount(), 2);
  EXPECT_EQ(r.matchText(1), "b");
  EXPECT_EQ(r.subMatchText(2, 1), "b");
}

// The pattern compiled last is kept for the next object: one with other flags, another pattern in
// between, a rejected pattern in between or the placeholder written out each get their own program.
TEST(RegexObject, ObjectsInTurnRunTheirOwnPatternAndFlags) {
  struct Step {
    const char* pattern;
    bool caseSensitive, multiline, quotePlaceholder;
    int matches;  // -1: rejected
  };
  // The order of the rows matters, because each one runs after the pattern kept from the row
  // before. Rows one to three change only the flags, rows four and five only the placeholder
  // option, and the rows after "(" must work although that pattern was rejected. The repeated row
  // must give 2 both times.
  const Step steps[] = {
      {"^a\"", true, false, false, 1},   {"^a\"", false, true, false, 3},    {"^a\"", true, true, false, 2},
      {"^a#引号", false, true, true, 3}, {"^a#引号", false, true, false, 0}, {"(", true, true, false, -1},
      {"^a\"", true, true, false, 2},    {"^a\"", true, true, false, 2},     {"b", true, true, false, 0},
      {"^a\"", false, false, false, 1},
  };
  // Three lines: a", A" and a". For ^a" that gives 3 matches with multiline and case ignored, 2
  // with multiline and exact case (lines one and three), and 1 without multiline, where only the
  // start of the text counts.
  const std::string subject = "a\"\nA\"\na\"";
  for (const Step& step : steps) {
    RegexOptions o;
    o.caseSensitive = step.caseSensitive;
    o.multiline = step.multiline;
    o.quotePlaceholder = step.quotePlaceholder;
    // A new object for each step, so that nothing but what objects share can carry over from one
    // step to the next.
    RegexObject r;
    EXPECT_EQ(r.create(step.pattern, subject, o), step.matches >= 0) << step.pattern;
    // A rejected pattern is marked -1 in the table but has to report 0 matches.
    EXPECT_EQ(r.matchCount(), std::max(step.matches, 0)) << step.pattern;
  }
}

TEST(RegexObject, ValidPatternWithoutMatch) {
  RegexObject r;
  EXPECT_TRUE(r.create("xyz", "abc"));
  EXPECT_EQ(r.matchCount(), 0);
  EXPECT_EQ(r.subMatchCount(), 0);
  // With no match the subject comes back unchanged, unlike the empty text that a fresh object or a
  // rejected pattern gives.
  EXPECT_EQ(r.replace("-"), "abc");
}

TEST(RegexObject, OutOfRangeIndexesGiveEmptyText) {
  RegexObject r;
  // Match 1 is "a" through group 1 and match 2 is "b" through group 2, so in each match the other
  // group takes no part.
  ASSERT_TRUE(r.create("(a)|(b)", "ab"));
  ASSERT_EQ(r.matchCount(), 2);
  // Match indexes count from 1: 0 and -1 lie below the range, and 3 is one past the two matches.
  for (int index : {0, -1, 3}) {
    int position = 5;
    EXPECT_EQ(r.matchText(index, position, true), "") << index;
    EXPECT_EQ(position, -2);
    EXPECT_EQ(r.subMatchText(index, 1), "") << index;
    EXPECT_EQ(r.subMatchView(index, 1), "") << index;
  }
  EXPECT_EQ(r.subMatchView(1, 3), "");
  EXPECT_EQ(r.subMatchView(1, 0), "");
  EXPECT_EQ(r.subMatchView(1, 2), "");
  int position = 5;
  EXPECT_EQ(r.subMatchText(1, 3, position, true), "");  // no such group
  EXPECT_EQ(position, -2);
  // Group 0 is not a way to ask for the whole match; matchText is.
  EXPECT_EQ(r.subMatchText(1, 0), "");
  EXPECT_EQ(r.subMatchText(1, 2, position, true), "");  // took no part
  EXPECT_EQ(position, -2);
  EXPECT_EQ(r.subMatchText(2, 2, position, true), "b");
  // The match index counts from 1 but the position from 0, so the second match stands at byte 1.
  EXPECT_EQ(position, 1);
}

TEST(RegexObject, OptionDefaults) {
  RegexObject r;
  // IgnoreCase by default, for ASCII and other letters alike.
  ASSERT_TRUE(r.create("A", "a"));
  EXPECT_EQ(r.matchCount(), 1);
  ASSERT_TRUE(r.create("σ+", "ΣσΣ"));
  // One match over all three letters needs the capital and the small sigma to count as equal. With
  // exact case only the middle letter would match.
  ASSERT_EQ(r.matchCount(), 1);
  EXPECT_EQ(r.matchText(1), "ΣσΣ");
  RegexOptions sensitive;
  sensitive.caseSensitive = true;
  ASSERT_TRUE(r.create("A", "a", sensitive));
  EXPECT_EQ(r.matchCount(), 0);
  // Multiline by default.
  ASSERT_TRUE(r.create("^b$", "a\r\nb\nc"));
  // The "b" has a line feed on both sides, so it fills a line of its own.
  EXPECT_EQ(r.matchCount(), 1);
  RegexOptions single;
  single.multiline = false;
  ASSERT_TRUE(r.create("^b$", "a\r\nb\nc", single));
  // Now ^ and $ stand only for the ends of the whole text, and "b" is at neither.
  EXPECT_EQ(r.matchCount(), 0);
  // Global by default; without it at most one match.
  ASSERT_TRUE(r.create("a", "aaa"));
  EXPECT_EQ(r.matchCount(), 3);
  RegexOptions first;
  first.global = false;
  ASSERT_TRUE(r.create("a", "aaa", first));
  EXPECT_EQ(r.matchCount(), 1);
  // The dot never crosses a line break.
  ASSERT_TRUE(r.create("a.b", "a\nb a\rb"));
  EXPECT_EQ(r.matchCount(), 0);
}

TEST(RegexObject, CharsetPatternWithDefaults) {
  RegexObject r;
  ASSERT_TRUE(
      r.create(kCharsetPattern, "<html><META http-equiv=\"Content-Type\" content=\"text/html; CHARSET=gb2312\">"));
  EXPECT_EQ(r.subMatchText(1, 1), "gb2312");
  ASSERT_TRUE(r.create(kCharsetPattern, "<meta charset='UTF-8'>"));
  EXPECT_EQ(r.subMatchText(1, 1), "UTF-8");
  ASSERT_TRUE(r.create(kCharsetPattern, "<meta\ncharset=\"big5\">"));
  // Between "<meta" and "charset" there is only the line feed, and .+? needs at least one
  // character that the dot accepts, so nothing matches.
  EXPECT_EQ(r.subMatchText(1, 1), "");
}

// Positions are exact byte offsets in the GBK subject, also after double-byte or repeated text.
struct PositionRow {
  const char* pattern;
  const char* subject;
  // Counts from 1, as does subIndex for a real group, while position counts from 0.
  int matchIndex;
  int subIndex;  // 0: the whole match
  const char* text;
  int position;
};

// In 中文abc中b the first two characters take bytes 0 to 3 and a, b, c take 4 to 6. The third
// double-byte character takes 7 and 8, so the two b's stand at 5 and 9. A group that matched empty
// text still has a position: in 中xz it is 3, just after the x. The euro sign is a single byte
// here, hence the 2 in the last row.
const PositionRow kPositions[] = {
    {"aa", "aaaa", 2, 0, "aa", 2},
    {"a(aa)", "aaa", 1, 1, "aa", 1},
    {"ab", "xabab", 2, 0, "ab", 3},
    {"b", "中文abc中b", 1, 0, "b", 5},
    {"b", "中文abc中b", 2, 0, "b", 9},
    {"(文+)(a)", "中文文a", 1, 1, "文文", 2},
    {"(文+)(a)", "中文文a", 1, 2, "a", 6},
    {"(中)|(文)", "文中文", 3, 2, "文", 4},
    {"x(y?)z", "中xz", 1, 1, "", 3},
    {"b",
     "a\xFF"
     "b",
     1, 0, "b", 2},
    {"b$",
     "\x81"
     "ab",
     1, 0, "b", 2},
    {"€(.)", "a€€b", 1, 1, "€", 2},
};

TEST(RegexObject, PositionsAreExactByteOffsets) {
  for (const PositionRow& row : kPositions) {
    // Copying or borrowing the subject must make no difference to texts or positions.
    for (const bool borrowed : {false, true}) {
      SCOPED_TRACE(borrowed ? "subject borrowed" : "subject copied");
      RegexObject r;
      RegexOptions options;
      options.borrowSubject = borrowed;
      ASSERT_TRUE(r.create(row.pattern, row.subject, options)) << row.pattern;
      int position = 12345;
      const std::string text = row.subIndex == 0 ? r.matchText(row.matchIndex, position, true)
                                                 : r.subMatchText(row.matchIndex, row.subIndex, position, true);
      EXPECT_EQ(text, row.text) << row.pattern << " over " << row.subject;
      EXPECT_EQ(position, row.position) << row.pattern << " over " << row.subject;
      if (row.subIndex > 0) {
        EXPECT_EQ(r.subMatchView(row.matchIndex, row.subIndex), row.text) << row.pattern;
      }
    }
  }
}

TEST(RegexObject, ABorrowedSubjectIsReadWhereItStands) {
  // Declared before the object that borrows it, so it is destroyed after that object and its bytes
  // stay valid throughout.
  const std::string subject = "{\"id\":\"中文\"},{\"id\":\"7\"}";
  RegexOptions options;
  options.borrowSubject = true;
  RegexObject r;
  ASSERT_TRUE(r.create("\"id\":\"(.*?)\"", subject, options));
  ASSERT_EQ(r.matchCount(), 2);
  // The first group starts after the seven bytes {"id":" of the subject. Comparing addresses, not
  // text, proves that the view points into the caller's string.
  EXPECT_EQ(r.subMatchView(1, 1).data(), subject.data() + 7);
  EXPECT_EQ(r.subMatchView(2, 1), "7");
  EXPECT_EQ(r.replace("<$1>"), "{<中文>},{<7>}");
  // A later create with a copy takes its own bytes again.
  ASSERT_TRUE(r.create("\"id\":\"(.*?)\"", subject));
  // The text is the same as before, so only the address can tell the copy from the borrowed bytes.
  EXPECT_NE(r.subMatchView(1, 1).data(), subject.data() + 7);
  EXPECT_EQ(r.subMatchView(1, 1), "中文");
}

TEST(RegexObject, GroupViewsOutliveTheCallersSubject) {
  RegexObject r;
  {
    std::string subject = "{\"id\":\"中文\"},{\"id\":\"7\"}";
    ASSERT_TRUE(r.create("\"id\":\"(.*?)\"", subject));
    // Overwriting the bytes before the string goes makes a view into them show x's, instead of
    // passing by chance on memory that still holds the old text.
    subject.assign(subject.size(), 'x');
  }
  ASSERT_EQ(r.matchCount(), 2);
  EXPECT_EQ(r.subMatchView(1, 1), "中文");
  EXPECT_EQ(r.subMatchView(2, 1), "7");
}

TEST(RegexObject, PositionIsUntouchedWhenNotWanted) {
  RegexObject r;
  ASSERT_TRUE(r.create("(b)", "ab"));
  int position = 12345;
  EXPECT_EQ(r.matchText(1, position, false), "b");
  EXPECT_EQ(r.subMatchText(1, 1, position, false), "b");
  // Neither the match nor the group exists, yet with false even the -2 is not written.
  EXPECT_EQ(r.subMatchText(9, 9, position, false), "");
  EXPECT_EQ(position, 12345);
}

struct ReplaceRow {
  const char* pattern;
  bool global;
  const char* subject;
  const char* replacement;
  const char* expected;
};

// A group number takes two digits if such a group exists, else one. With twelve groups $12 is "l",
// but $13 is $1 followed by a 3, giving "a3". With one group $10 gives "b0" and $01 gives "b",
// while $2, $0 and $00 name no group and stay as written. A group that took no part puts in
// nothing, as in "[a|]".
const ReplaceRow kReplacements[] = {
    {"(a)(b)?", true, "xabyaz", "[$1|$2]", "x[a|b]y[a|]z"},
    {"b", true, "abc", "$&$&", "abbc"},
    {"b", true, "abc", "<$`|$'>", "a<a|c>c"},
    {"b", true, "abc", "$$", "a$c"},
    {"b", true, "abc", "$0$1$", "a$0$1$c"},
    {"(b)", true, "abc", "$2$10$01$00", "a$2b0b$00c"},
    {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", true, "abcdefghijkl", "$12|$13|$10|$1", "l|a3|j|a"},
    {"x*", true, "abc", "-", "-a-b-c-"},
    {"a", false, "aaa", "b", "baa"},
    {"文", true, "中文字文", "[$&]", "中[文]字[文]"},
    {"(.)", true, "中a", "$1$1", "中中aa"},
    {"z", true, "abc", "y", "abc"},
};

TEST(RegexObject, ReplaceSupportsTheReplacementForms) {
  for (const ReplaceRow& row : kReplacements) {
    RegexObject r;
    RegexOptions o;
    // How many matches replace changes is settled here, at create: without global, "aaa" becomes
    // "baa".
    o.global = row.global;
    ASSERT_TRUE(r.create(row.pattern, row.subject, o)) << row.pattern;
    EXPECT_EQ(r.replace(row.replacement), row.expected) << row.pattern << " with " << row.replacement;
  }
}

TEST(RegexObject, RunPastTheBacktrackBoundFailsCreate) {
  // Every "a" leaves backtrack entries behind; four million of them pass the 256 MiB bound (or, in a
  // 32-bit process, the memory there is), and the run fails instead of crashing. (The "c" that every
  // match needs ends the subject, after an "x" that fails the run.)
  RegexObject r;
  EXPECT_FALSE(r.create("(?:(a)|b)*c", std::string(4000000, 'a') + "xc"));
  EXPECT_EQ(r.matchCount(), 0);
  EXPECT_EQ(r.matchText(1), "");
  // The object works again afterwards.
  EXPECT_TRUE(r.create("(?:(a)|b)*c", "abac"));
  // The loop takes a, b and a before the c, and the group holds the text of its last pass.
  EXPECT_EQ(r.subMatchText(1, 1), "a");
}

TEST(RegexObject, KeepsTheLastPatternError) {
  // Offsets count from 0 and need not point at the start of the construct: for "(?<n>a)" the 1 is
  // the question mark, for "a{3,1}" it is the brace.
  const struct {
    const char* pattern;
    RegexErrorCode code;
    int offset;  // GBK bytes into the pattern
  } cases[] = {
      {"a)", RegexErrorCode::UnmatchedParenthesis, 1},
      {"精灵)", RegexErrorCode::UnmatchedParenthesis, 4},  // two units, four bytes
      {"*a", RegexErrorCode::NothingToRepeat, 0},
      {"精[z-a]", RegexErrorCode::RangeOutOfOrder, 3},  // at the range, after two bytes and "["
      {"a{3,1}", RegexErrorCode::QuantifierOutOfOrder, 1},
      {"(?<n>a)", RegexErrorCode::InvalidGroup, 1},
  };
  for (const auto& c : cases) {
    RegexObject r;
    EXPECT_FALSE(r.create(c.pattern, "abc"));
    EXPECT_EQ(r.lastError().code, c.code) << c.pattern;
    EXPECT_EQ(r.lastError().offset, c.offset) << c.pattern;
  }

  RegexObject r;
  EXPECT_EQ(r.lastError().code, RegexErrorCode::None);  // Fresh
  EXPECT_FALSE(r.create("(", "x"));
  EXPECT_EQ(r.lastError().code, RegexErrorCode::UnmatchedParenthesis);
  EXPECT_TRUE(r.create("x", "x"));
  // A create that succeeds clears the error of the one before it.
  EXPECT_EQ(r.lastError().code, RegexErrorCode::None);
  // Ten steps cannot cover a hundred a's, so a small subject is enough to make the run fail.
  r.setStepLimit(10);
  EXPECT_FALSE(r.create("(a|b)*c", std::string(100, 'a') + "xc"));
  EXPECT_EQ(r.lastError().code, RegexErrorCode::RunFailed);
  // The pattern itself is valid, so there is no place in it to point at and the offset is 0.
  EXPECT_EQ(r.lastError().offset, 0);
}

TEST(RegexObject, EmptyMatchesAdvanceByOneCharacter) {
  RegexObject r;
  ASSERT_TRUE(r.create("a*", "baa中"));
  ASSERT_EQ(r.matchCount(), 4);  // "" at 0, "aa" at 1, "" at 3, "" at 4
  int position = 0;
  EXPECT_EQ(r.matchText(2, position, true), "aa");
  EXPECT_EQ(position, 1);
  EXPECT_EQ(r.matchText(4, position, true), "");
  // The double-byte character takes bytes 3 and 4, so the empty match at the end is at byte 5,
  // although it is only four characters in.
  EXPECT_EQ(position, 5);
}

}  // namespace
