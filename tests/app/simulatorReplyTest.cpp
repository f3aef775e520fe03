// A saved reply of the map-data simulator read as the result list reads a reply: the record pattern
// through RegexObject, each group becoming a cell. fixtures/simulatorRows.txt holds the rows that the
// simulator's own JSON gives (simulatorTest.py keeps both files current); the bundled creature file and
// both fixtures lie next to this program.
#include <gtest/gtest.h>

#include <vector>

#include "app/results/creatureName.h"
#include "app/results/expiryTime.h"
#include "app/ui/messageBox.h"
#include "app/ui/programFiles.h"
#include "regex/RegexObject.h"
#include "text/text.h"

namespace {

constexpr const char* RecordPattern =
    "#引号expiration_time#引号:(.*?),#引号pokemonId#引号:#引号(.*?)#引号,#引号latitude#引号:(.*?),#引号longitude#引号:(.*?),";

TEST(SimulatorReply, ParsesIntoTheRowsOfItsRecords) {
  const std::string reply = readProgramFile("simulatorReply.json");
  ASSERT_FALSE(reply.empty());
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : splitText(readProgramFile("simulatorRows.txt"), "\n")) rows.push_back(splitText(line, "\t"));
  ASSERT_EQ(rows.size(), 20u);

  int boxes = 0;
  setMessageAnswerer([&](std::string_view, unsigned) { return ++boxes, 1; });
  RegexObject regex;
  ASSERT_TRUE(regex.create(RecordPattern, reply, RegexOptions{false, false, true, true}));
  ASSERT_EQ(regex.matchCount(), static_cast<int>(rows.size()));
  int secondsForms = 0;
  for (int i = 1; i <= regex.matchCount(); ++i) {
    const auto& row = rows[static_cast<std::size_t>(i - 1)];
    ASSERT_EQ(row.size(), 4u);
    const std::string id = regex.subMatchText(i, 2);
    EXPECT_EQ(id, row[0]) << i;
    EXPECT_EQ(regex.subMatchText(i, 3), row[1]) << i;
    EXPECT_EQ(regex.subMatchText(i, 4), row[2]) << i;
    const std::string expiration = regex.subMatchText(i, 1);
    EXPECT_EQ(expiration, row[3]) << i;

    const std::string name = lookupCreatureName(id);
    EXPECT_NE(name, id) << i;
    EXPECT_EQ(name.size(), 6u) << i;  // a bundled name: three GBK characters
    const std::string time = formatExpiryTime(expiration);
    EXPECT_EQ(time.substr(0, 10), "2016-12-20") << i << " " << expiration;  // minutes after 2016-12-20 10:11:40 UTC
    if (expiration.size() == 10) ++secondsForms;
  }
  setMessageAnswerer({});
  EXPECT_EQ(boxes, 0);
  EXPECT_GT(secondsForms, 0);
  EXPECT_LT(secondsForms, regex.matchCount());
}

}  // namespace
