// The texts behind the list tool's find and multi-row copy: which rows the find names and in what order
// F3 walks them, and the tab-separated block of the copy with the quoting spreadsheets read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/findRow.h"
#include "app/commands/spreadsheetText.h"

namespace {

struct CopyCase {
  const char* what;
  std::vector<std::vector<std::string>> lines;
  const char* text;
};

TEST(SpreadsheetText, QuotesOnlyTheFieldsThatWouldBreakTheBlock) {
  const CopyCase cases[] = {
      {"plain fields", {{"精灵ID", "精灵名字"}, {"16", "霜角獾"}}, "精灵ID\t精灵名字\r\n16\t霜角獾\r\n"},
      {"a tab in a field", {{"a\tb", "c"}}, "\"a\tb\"\tc\r\n"},
      {"line breaks", {{"a\r\nb", "c\nd"}}, "\"a\r\nb\"\t\"c\nd\"\r\n"},
      {"a quote doubled", {{"雪\"鼬", "x"}}, "\"雪\"\"鼬\"\tx\r\n"},
      {"a leading quote", {{"\"", ""}}, "\"\"\"\"\t\r\n"},
      {"empty fields kept", {{"", "", ""}}, "\t\t\r\n"},
      {"spaces and commas as they are", {{" a, b "}}, " a, b \r\n"},
      // 0x5C and 0x7C are trail bytes of GBK characters; they are no quote and no tab.
      {"trail bytes of double-byte characters", {{"\xD5\x5C", "\xB1\x7C"}}, "\xD5\x5C\t\xB1\x7C\r\n"},
      {"no lines", {}, ""},
  };
  for (const CopyCase& c : cases) {
    EXPECT_EQ(spreadsheetText(c.lines), c.text) << c.what;
  }
}

std::vector<FindCells> Rows = {
    {"1", "云纹貂"}, {"16", "霜角獾"}, {"25", "云纹鹬"}, {"160", "Pidgey"}, {"7", ""},
};

int next(int from, std::string_view sought) {
  return nextFoundRow(static_cast<int>(Rows.size()), from, sought,
                      [](int row) { return Rows[static_cast<std::size_t>(row)]; });
}

TEST(FindRow, AnIdWholeOrAPartOfANameWithoutCase) {
  const struct {
    std::string_view sought;
    int from;
    int found;
  } cases[] = {
      {"16", -1, 1},       // the whole ID, not 160's first digits
      {"160", -1, 3},      //
      {" 25 ", -1, 2},     // spaces around do not count
      {"云纹", -1, 0},     // part of a name
      {"云纹", 0, 2},      // the next after the row of the selection
      {"云纹", 2, 0},      // round from the last to the top
      {"角", 1, 1},        // a single match is found again
      {"pidg", -1, 3},     // ASCII letters without case
      {"GEY", 0, 3},       //
      {"纹貂鹬", -1, -1},  // nothing
      {"", -1, -1},        // blank finds nothing, not the nameless row
      {"   ", -1, -1},     //
      {"16", 99, 1},       // a row beyond the list starts at the top
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next(c.from, c.sought), c.found) << c.sought << " from " << c.from;
  }
  EXPECT_EQ(nextFoundRow(0, -1, "1", [](int) { return FindCells{}; }), -1);
}

TEST(FindRow, AGbkNameIsNotMatchedOnTheSecondByteOfACharacter) {
  // "\xB1\x7C" ends in '|', "\xD5\x5C" in '\\': neither is found by the one ASCII character.
  EXPECT_FALSE(rowIsFound({"2", "\xB1\x7C"}, "|"));
  EXPECT_FALSE(rowIsFound({"2", "\xD5\x5C"}, "\\"));
  EXPECT_TRUE(rowIsFound({"2", "a|b"}, "|"));
}

}  // namespace
