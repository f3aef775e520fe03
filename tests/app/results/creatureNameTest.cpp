// lookupCreatureName: the file rules (end of text, lines, fields), the numeric and the containment
// match, and the box when nothing matches. The bundled creature data file is copied next to this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/results/creatureIndex.h"
#include "app/results/creatureName.h"
#include "app/ui/messageBox.h"
#include "app/ui/programFiles.h"

namespace {

struct NameCase {
  const char* what;
  std::string file;
  std::string id;
  bool found;
  std::string name;
};

TEST(CreatureNameFromText, FollowsTheFileRules) {
  const std::vector<NameCase> cases = {
      {"plain line", "7----墨羽貂\r\n", "7", true, "墨羽貂"},
      {"name with spaces", "7----墨羽 貂 幼体\r\n", "7", true, "墨羽 貂 幼体"},
      {"third field ignored", "7----墨羽貂----旧名\r\n", "7", true, "墨羽貂"},
      {"space before the ID", " 7----墨羽貂\r\n", "7", true, "墨羽貂"},
      // A numeric ID names the field of the same number only, wherever the lines stand.
      {"17 before 7: 7 finds its own", "17----云纹鹬\r\n7----墨羽貂\r\n", "7", true, "墨羽貂"},
      {"70 before 7: 7 finds its own", "70----铜铃狸\r\n7----墨羽貂\r\n", "7", true, "墨羽貂"},
      {"21 before 1: 1 finds its own", "21----A\r\n1----B\r\n", "1", true, "B"},
      {"a deleted line is not found in a longer number", "125----琥珀鼬\r\n", "25", false, ""},
      {"leading zeros in the field", "007----墨羽貂\r\n", "7", true, "墨羽貂"},
      {"leading zeros in the ID", "7----墨羽貂\r\n", "007", true, "墨羽貂"},
      {"zero and zeros", "00----零\r\n", "0", true, "零"},
      {"tab around the field", "\t7 \t----墨羽貂\r\n", "7", true, "墨羽貂"},
      {"numbers longer than any integer", "123456789012345678901234567890----长\r\n", "0123456789012345678901234567890",
       true, "长"},
      // A field or an ID that is not a plain number keeps the test of containment.
      {"a field that is not a number contains the ID", "a17----字母\r\n7----墨羽貂\r\n", "7", true, "字母"},
      {"a signed field is not a number", "-7----负\r\n7----墨羽貂\r\n", "7", true, "负"},
      {"an ID with a space is not a number", "17----云纹鹬\r\n", "7 ", false, ""},
      {"a number is not found inside a longer number", "17----云纹鹬\r\n", "1", false, ""},
      {"a letter ID found inside a number-like field", "17a----X\r\n", "7a", true, "X"},
      {"ascending order finds its own", "1----A\r\n2----B\r\n12----C\r\n21----D\r\n", "21", true, "D"},
      {"empty ID, first non-empty field 1", "----空\r\n5----E\r\n", "", true, "E"},
      {"letter case counts", "a7----小写\r\nA7----大写\r\n", "A7", true, "大写"},
      {"lower case not found", "A7----大写\r\n", "a7", false, ""},
      {"two separators give an empty name", "7--------墨羽貂\r\n", "7", true, ""},
      {"ID without any separator gives an empty name", "7\r\n8----F\r\n", "7", true, ""},
      {"ID with a separator and nothing after", "7----\r\n", "7", true, ""},
      {"lone LF is one line", "1----A\n2----B\n", "1", true, "A\n2"},
      {"lone LF, later IDs not found", "1----A\n2----B\n", "2", false, ""},
      {"empty lines are passed over", "\r\n\r\n9----G\r\n", "9", true, "G"},
      {"no trailing line break", "1----A\r\n2----B", "2", true, "B"},
      {"not in the file", "1----A\r\n2----B\r\n", "3", false, ""},
      {"empty file", "", "1", false, ""},
      {"double-byte ID", "甲----A\r\n", "甲", true, "A"},
      // "乙" is D2 D2 and "б" A7 D2: the D2 in the middle of "бб" must not start a match.
      {"match never starts on a second byte", "бб----A\r\n乙----B\r\n", "乙", true, "B"},
  };
  for (const auto& c : cases) {
    bool found = !c.found;
    EXPECT_EQ(creatureNameFromText(c.file, c.id, found), c.name) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
  }
}

TEST(CreatureFileText, EndsAtNulOrAtAnEndOfFileByte) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1----A\r\n"s, "1----A\r\n"s},
      {"1----A\r\n\0002----B\r\n"s, "1----A\r\n"s},
      {"1----A\r\n\x1a"
       "2----B\r\n"s,
       "1----A\r\n"s},
      {"\x1a"s, ""s},
      // A lead byte takes the next byte with it: that 0x1A is not the end.
      {"1----\xb0\x1a"
       "A\x1a"
       "B"s,
       "1----\xb0\x1a"
       "A"s},
      // A NUL ends the text even right after a lead byte.
      {"1----\xb0\0002"s, "1----\xb0"s},
      {"1----\xb0"s, "1----\xb0"s},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(creatureFileText(bytes), text);
}

// The bundled file lies next to this test program.
class LookupCreatureName : public ::testing::Test {
 protected:
  void SetUp() override {
    setMessageAnswerer([this](std::string_view text, unsigned style) {
      boxes.emplace_back(std::string(text), style);
      return 1;
    });
  }
  void TearDown() override { setMessageAnswerer({}); }
  std::vector<std::pair<std::string, unsigned>> boxes;
};

TEST_F(LookupCreatureName, FindsEveryBundledIdWithoutABox) {
  EXPECT_EQ(lookupCreatureName("1"), "云纹貂");
  EXPECT_EQ(lookupCreatureName("16"), "霜角獾");
  EXPECT_EQ(lookupCreatureName("128"), "铜铃鼬");
  for (int id = 1; id <= 128; ++id) {
    const std::string name = lookupCreatureName(std::to_string(id));
    EXPECT_EQ(name.size(), 6u) << id;  // three GBK characters
  }
  EXPECT_TRUE(boxes.empty());
}

// The bundled file's lines, as the lookup reads them.
std::vector<std::string> bundledLines() {
  std::vector<std::string> lines;
  const std::string text = creatureFileText(readProgramFile(CreatureFileName));
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find("\r\n", from);
    lines.push_back(text.substr(from, end - from));
    from = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

TEST_F(LookupCreatureName, EveryIdKeepsItsOwnNameInAReorderedOrShortenedFile) {
  // The bundled file in ascending order is the reference. Sorted by name, reversed, or with the line of
  // 25 taken out, each ID must still give its own name (25 then none), whatever longer number
  // containing it comes first.
  const std::vector<std::string> ascending = bundledLines();
  ASSERT_GE(ascending.size(), 128u);
  const auto nameOf = [](const std::string& line) { return line.substr(line.find("----") + 4); };
  std::vector<std::string> byName = ascending;
  std::sort(byName.begin(), byName.end(),
            [&](const std::string& a, const std::string& b) { return nameOf(a) < nameOf(b); });
  const std::vector<std::string> reversed(ascending.rbegin(), ascending.rend());
  std::vector<std::string> without25;
  for (const std::string& line : ascending)
    if (line.rfind("25----", 0) != 0) without25.push_back(line);
  ASSERT_EQ(without25.size(), ascending.size() - 1);

  for (const auto& [what, lines] :
       {std::pair{"sorted by name", byName}, std::pair{"reversed", reversed}, std::pair{"without 25", without25}}) {
    const std::string file = joinedLines(lines);
    CreatureIndex index(file);
    for (int id = 1; id <= 128; ++id) {
      const std::string text = std::to_string(id);
      const bool expectFound = !(lines.size() < ascending.size() && id == 25);
      bool found = !expectFound;
      EXPECT_EQ(creatureNameFromText(file, text, found), expectFound ? lookupCreatureName(text) : "")
          << what << " " << id;
      EXPECT_EQ(found, expectFound) << what << " " << id;
      bool indexFound = !expectFound;
      EXPECT_EQ(std::string(index.name(text, indexFound)), expectFound ? lookupCreatureName(text) : "")
          << what << " " << id;
      EXPECT_EQ(indexFound, expectFound) << what << " " << id;
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LookupCreatureName, UnknownIdGivesTheIdAfterOneBox) {
  EXPECT_EQ(lookupCreatureName("999"), "999");
  EXPECT_EQ(lookupCreatureName("x"), "x");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].first, "查询无此变量");
  EXPECT_EQ(boxes[0].second, 0u);
}

}  // namespace
