// CreatureIndex against the plain reading (creatureNameFromText) of the same text: every ID asked of
// every file must give the same name and the same found flag, with the hash index at full size, small
// and empty (then every field is searched in order).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/results/creatureIndex.h"
#include "app/results/creatureName.h"

namespace {

using namespace std::string_literals;

// IDs worth asking of a file: every run of up to five bytes in it, plus a few that are in no file.
std::vector<std::string> idsToAsk(const std::string& file) {
  std::set<std::string> ids = {""s, "0"s, "00"s, "007"s, "999"s, "x"s, "\xb0"s, "1234567890123456789"s};
  for (std::size_t start = 0; start < file.size(); ++start)
    for (std::size_t length = 1; length <= 5 && start + length <= file.size(); ++length)
      ids.insert(file.substr(start, length));
  return {ids.begin(), ids.end()};
}

void expectSameAsPlainReading(const std::string& file, const char* what) {
  for (const std::size_t bound : {CreatureIndex::DefaultIndexedTextBound, std::size_t{7}, std::size_t{0}}) {
    CreatureIndex index(file, bound);
    for (const std::string& id : idsToAsk(file)) {
      // Ask twice: the second answer comes from the remembered ones.
      for (int round = 0; round < 2; ++round) {
        bool plainFound = false, indexFound = false;
        const std::string plain = creatureNameFromText(file, id, plainFound);
        const std::string indexed(index.name(id, indexFound));
        ASSERT_EQ(indexFound, plainFound) << what << " bound " << bound << " id [" << id << "]";
        ASSERT_EQ(indexed, plain) << what << " bound " << bound << " id [" << id << "]";
      }
    }
  }
}

TEST(CreatureIndex, GivesThePlainReadingOnTrickyFiles) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"ascending IDs", "1----A\r\n2----B\r\n12----C\r\n21----D\r\n121----E\r\n"},
      {"21 before 1", "21----A\r\n1----B\r\n"},
      {"17 and 70 before 7", "17----云纹鹬\r\n70----铜铃狸\r\n7----墨羽貂\r\n"},
      {"space before an ID", " 7----墨羽貂\r\n7 ----X\r\n"},
      {"the same ID twice, first wins", "5----first\r\n5----second\r\n"},
      {"a later duplicate after a longer field", "55----A\r\n5----B\r\n55----C\r\n"},
      {"empty lines and lines of separators", "\r\n----\r\n--------N\r\n\r\n3----C\r\n"},
      {"empty ID field first", "----空\r\n5----E\r\n"},
      {"ID without separator, ID with empty name", "7\r\n8----\r\n9--------Z\r\n"},
      {"three fields", "7----墨羽貂----旧名\r\n"},
      {"letter case", "a7----小写\r\nA7----大写\r\n"},
      {"lone LF is one line", "1----A\n2----B\n3----C\r\n4----D"},
      {"lone CR", "1----A\r2----B\r\n"},
      {"no final line break", "1----A\r\n2----B"},
      {"double-byte IDs", "甲乙----A\r\n乙----B\r\n甲----C\r\n"},
      {"a match never starts on a second byte", "бб----A\r\n乙----B\r\n"},
      {"a lead byte at the end of a field", "1\xb0----A\r\n\xb0----B\r\n"},
      {"a lead byte before the separator's hyphens", "1\xb0---- A\r\n1----B\r\n"},
      {"a lead byte before CR LF", "1----A\xb0\r\n2----B\r\n"},
      {"long ID fields", "123456789012345678901234----long\r\n12345----short\r\n901234----mid\r\n"},
      {"field exactly at the short bound", "123456789012----twelve\r\n1234567890123----thirteen\r\n3----x\r\n"},
      {"hyphens inside IDs", "1-2----A\r\n-1----B\r\n1---2----C\r\n"},
      {"numbers after fields containing them", "a7----A\r\n17----B\r\n007----C\r\n7----D\r\n 7\t----E\r\n"},
      {"a number only after many longer ones", "17----A\r\n27----B\r\n70----C\r\n0----Z\r\n7----D\r\n"},
      {"zeros", "00----A\r\n0----B\r\n000----C\r\n10----D\r\n"},
      {"blank ID fields", " \t----A\r\n\t----B\r\n1----C\r\n"},
      {"numbers past the short bound", "1234567890123456----A\r\n01234567890123456----B\r\n23456789----C\r\n"},
      {"empty file", ""},
  };
  for (const auto& [what, file] : files) expectSameAsPlainReading(file, what);
}

TEST(CreatureIndex, GivesThePlainReadingOnGeneratedFiles) {
  // Small alphabets make containment, duplicates and broken separators common.
  const std::vector<std::string> pieces = {"1",        "2",        "7",        "12", "-", "--", "----",
                                           "\r\n",     "\r",       "\n",       " ",  "a", "A",  "\xb0",
                                           "\xb0\xa1", "\xd2\xd2", "\xa7\xd2", "0",  "\t"};
  std::mt19937 random(20261221);
  for (int file = 0; file < 300; ++file) {
    std::string text;
    const int count = static_cast<int>(random() % 40);
    for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    expectSameAsPlainReading(text, ("generated file " + std::to_string(file)).c_str());
  }
}

TEST(CreatureIndex, FindsEveryIdOfALargeFile) {
  // 200,000 lines in ascending order: each ID finds its own line, and IDs not in the file none.
  std::string file;
  for (int id = 1; id <= 200000; ++id) {
    const std::string digits = std::to_string(id);
    file.append(digits).append("----n").append(digits).append("\r\n");
  }
  CreatureIndex index(file);
  for (const int id : {1, 7, 10, 128, 99999, 123456, 200000}) {
    bool found = false;
    EXPECT_EQ(index.name(std::to_string(id), found), std::string("n").append(std::to_string(id)));
    EXPECT_TRUE(found);
  }
  bool found = true;
  EXPECT_EQ(index.name("2000000", found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(index.name("0", found), "");  // a number names its own line only: no line holds 0
  EXPECT_FALSE(found);
  EXPECT_EQ(index.name("00128", found), "n128");
  EXPECT_TRUE(found);
  EXPECT_EQ(index.name("12 ", found), "");  // not a number, and no field contains it
  EXPECT_FALSE(found);
}

}  // namespace
