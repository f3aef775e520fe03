// fillResultRows over replies of every record form: which records become rows, the cells in order,
// the status line, and the boxes of the name lookup.
#include "app/controls.h"
#include "app/fillResultRows.h"
#include "app/scanTexts.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

using Cells = std::vector<std::string>;

// One reply and the rows it must give, in list order. Each row holds id, name, latitude, longitude
// and disappear time, in that order. An empty `rows` also means the status label must show
// NoCreaturesText.
struct RecordCase {
  const char* what;
  std::string reply;
  std::vector<Cells> rows;
};

// Joins a row into one string so that a mismatch prints as readable text. The brackets keep cell
// borders visible: {"ab", ""} gives "[ab][]" while {"a", "b"} gives "[a][b]", so text that slips
// into a neighbouring cell still fails the comparison.
std::string utf8(const Cells& cells) {
  std::string text;
  for (const auto& cell : cells) {
    text.push_back('[');
    text.append(gbkToUtf8(cell));
    text.push_back(']');
  }
  return text;
}

using ResultRows = MainWindowTest;

// Two expectations are easy to misread. In the "longitude last" case the second record gives no
// row, because no comma follows its longitude. In the merge case the row takes its id and
// coordinates from the second record, yet its time cell is empty rather than either record's time.
TEST_F(ResultRows, RecordsOfEveryFormBecomeTheirRows) {
  const RecordCase cases[] = {
      {"one record, seconds, a key after longitude",
       R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"x"})",
       {{"16", "霜角獾", "37.8", "-122.47", onThisClock("2016-7-23 22:20:23")}}},
      {"keys in capitals",
       R"({"EXPIRATION_TIME":1469283623,"POKEMONID":"16","Latitude":37.8,"LONGITUDE":-122.47,"uid":"x"})",
       {{"16", "霜角獾", "37.8", "-122.47", onThisClock("2016-7-23 22:20:23")}}},
      {"longitude last: the group runs on to the next comma",
       R"([{"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47},)"
       R"({"expiration_time":1469283623,"pokemonId":"1","latitude":1,"longitude":2}])",
       {{"16", "霜角獾", "37.8", "-122.47}", onThisClock("2016-7-23 22:20:23")}}},
      {"a record without pokemonId merges into the next",
       R"([{"expiration_time":1469283623,"latitude":5,"longitude":6,"uid":"a"},)"
       R"({"expiration_time":1469283683,"pokemonId":"25","latitude":37.82,"longitude":-122.49,"uid":"b"}])",
       {{"25", "云纹鹬", "37.82", "-122.49", ""}}},
      {"a space after a value's colon belongs to the group",
       R"({"expiration_time":1469283623,"pokemonId":"16","latitude": 37.8,"longitude": -122.47,"u":1})",
       {{"16", "霜角獾", " 37.8", " -122.47", onThisClock("2016-7-23 22:20:23")}}},
      {"a space inside a fixed piece keeps the record from matching",
       R"({"expiration_time":1469283623, "pokemonId":"16","latitude":37.8,"longitude":-122.47,"u":1})",
       {}},
      {"a line break inside a record keeps it from matching",
       "{\"expiration_time\":1469283623,\"pokemonId\":\"16\",\n\"latitude\":37.8,\"longitude\":-122.47,\"u\":1}",
       {}},
      {"the values are written exactly as the reply has them",
       R"({"expiration_time":"abc","pokemonId":"０１","latitude":3.70e1,"longitude":"W122","u":1})",
       {{"０１", "０１", "3.70e1", "\"W122\"", ""}}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one window, so rows left by the previous case would break the rowCount check
    // below.
    deleteAllRows(ResultList);
    messages_.clear();
    const int added = fillResultRows(c.reply);
    // The assertion must come before the row loop, which uses `added` to index c.rows. A failure
    // here ends the whole test, so later cases don't run.
    ASSERT_EQ(added, static_cast<int>(c.rows.size()));
    ASSERT_EQ(rowCount(ResultList), added);
    for (int k = 0; k < added; ++k) EXPECT_EQ(utf8(row(k)), utf8(c.rows[k])) << "row " << k;
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)),
              gbkToUtf8(added ? scanFinishedText(added) : std::string(NoCreaturesText)));
  }
}

// The ids 99 and abc have no name, so each raises one box and the id fills the name column too.
// The known id 16 between them raises none, and all three rows keep the reply's order.
TEST_F(ResultRows, AnUnknownIdShowsItselfAfterOneBox) {
  deleteAllRows(ResultList);
  const std::string reply = R"([{"expiration_time":1469283623,"pokemonId":"99","latitude":1,"longitude":2,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"16","latitude":3,"longitude":4,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"abc","latitude":5,"longitude":6,"u":0}])";
  EXPECT_EQ(fillResultRows(reply), 3);
  EXPECT_EQ(cellText(ResultList, 0, 1), "99");
  EXPECT_EQ(cellText(ResultList, 1, 1), "霜角獾");
  EXPECT_EQ(cellText(ResultList, 2, 1), "abc");
  // Asserted rather than expected, since the next lines index both messages.
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, "查询无此变量");
  EXPECT_EQ(messages_[1].text, "查询无此变量");
}

TEST_F(ResultRows, ZeroBytesGiveTheZeroText) {
  // A text that differs from the expected one proves that the call writes the label even for an
  // empty reply.
  setControlText(StatusLabel, "before");
  EXPECT_EQ(fillResultRows(""), 0);
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(NoCreaturesText));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ResultRows, RecordHeadsWithoutTheirEndGiveNoRowsAtOnce) {
  // A megabyte of record heads whose latitude never comes: without a bound every head would scan to the
  // end of the line, for minutes on the window's thread. The bound ends it as an empty reply, no box.
  std::string reply;
  while (reply.size() < (1u << 20)) reply += R"("expiration_time":1,"pokemonId":"2)";
  // The tick count is in milliseconds and coarse, typically 10 to 16 ms a step, which doesn't
  // matter against a limit of 20 seconds.
  const ULONGLONG started = GetTickCount64();
  EXPECT_EQ(fillResultRows(reply), 0);
  const ULONGLONG took = GetTickCount64() - started;
  // Stores the duration in the test report, so a slowdown can be seen while the test still passes.
  RecordProperty("milliseconds", static_cast<int>(took));
  EXPECT_LT(took, 20000u);
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(NoCreaturesText));
  EXPECT_TRUE(messages_.empty());
  // A reply as long as that whose records lie at its end is not cut short by the bound.
  deleteAllRows(ResultList);
  // Spaces hold no record heads, so this part fails if the bound depends on reply length alone.
  std::string padded(1u << 20, ' ');
  for (int k = 0; k < 3; ++k) {
    padded += R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)";
  }
  EXPECT_EQ(fillResultRows(padded), 3);
}

// The records stand back to back with no separator. The "u" field supplies the comma that ends
// each longitude.
TEST_F(ResultRows, StatusTextCountsInDecimal) {
  std::string reply;
  for (int k = 0; k < 12; ++k) {
    reply.append(R"({"expiration_time":1469283623,"pokemonId":"1","latitude":)");
    reply.append(std::to_string(k));
    reply.append(R"(,"longitude":0,"u":0})");
  }
  EXPECT_EQ(fillResultRows(reply), 12);
  // Latitude equals the record's index, so "11" in the twelfth row shows that the last record
  // arrived in its place.
  EXPECT_EQ(cellText(ResultList, 11, 2), "11");
  // The sentence is spelled out here instead of built with scanFinishedText, so a change to that
  // function's wording or number format fails this test.
  EXPECT_EQ(
      controlText(StatusLabel),
      "扫描结束，共扫描到12个精灵，赶紧看看有没有自己喜欢的精灵吧，单击表头可以排序，双击可以喜行可以复制精灵坐标哦~");
}

}  // namespace
