// The reading of the result rows apart from any window: the numbers and the moment made of a row's
// cells, and the watched mark by the rule the highlighting paints by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/results/resultRows.h"
#include "time/dateTimeReader.h"

namespace {

// Only the name has to be given: the id is "1" in every row, and a cell left out is empty, which
// stands for a row without coordinates or time.
ResultRow cellsOf(std::string name, std::string latitude = "", std::string longitude = "",
                  std::string disappearTime = "") {
  return {"1", std::move(name), std::move(latitude), std::move(longitude), std::move(disappearTime)};
}

TEST(ResultRowReading, TheCellsAreKeptAndReadAsNumbersAndAMoment) {
  // The expiry form is handed in by the caller, and the reading carries it unchanged beside the
  // moment.
  const ResultRowReading row =
      readingOfRow(cellsOf("霜角獾", "37.8", "-122.47", "2016-7-23 22:20:23"), ExpiryForm::Seconds);
  EXPECT_EQ(row.cells.creatureId, "1");
  EXPECT_EQ(row.cells.name, "霜角獾");
  EXPECT_EQ(row.cells.latitude, "37.8");
  EXPECT_EQ(row.cells.longitude, "-122.47");
  EXPECT_EQ(row.cells.disappearTime, "2016-7-23 22:20:23");
  // Compared without a tolerance, so the cell must give exactly the double that the literal gives.
  EXPECT_EQ(row.position.latitude, 37.8);
  EXPECT_EQ(row.position.longitude, -122.47);
  EXPECT_EQ(row.disappears.reading, readDateTime("2016-7-23 22:20:23"));
  EXPECT_EQ(row.disappears.form, ExpiryForm::Seconds);
  EXPECT_TRUE(row.disappears.named());
  // A fresh reading is unwatched even for a real name; only markWatchedRows, run later over the
  // whole vector, sets the mark.
  EXPECT_FALSE(row.watched);
}

TEST(ResultRowReading, CellsThatAreNoNumbersOrTimesGiveZeroAndNoMoment) {
  // The coordinates as a scan reads the edit boxes: the numeric prefix, or 0.
  const ResultRowReading row = readingOfRow(cellsOf("x", " 37.5xyz", "abc", "abc"), ExpiryForm::Script);
  EXPECT_EQ(row.position.latitude, 37.5);
  EXPECT_EQ(row.position.longitude, 0);
  EXPECT_FALSE(row.disappears.named());
  // The form is kept even when the cell names no moment.
  EXPECT_EQ(row.disappears.form, ExpiryForm::Script);
  EXPECT_FALSE(readingOfRow(cellsOf("x"), ExpiryForm::Seconds).disappears.named());
  EXPECT_EQ(readDisappearMoment("", ExpiryForm::Script).reading, EarliestDateTime);
}

// names and watched run in parallel, one flag for each name in row order, so both lists must have
// the same length.
struct WatchedCase {
  const char* what;
  const char* watch;
  std::vector<const char*> names;
  std::vector<bool> watched;
};

// The row's name is sought in the watch text, not the other way round, and by whole GBK
// characters: in "\xB0\x41" the byte 0x41 is the second half of a character, so the name "A" is
// not found there. An empty name matches as soon as the text has one character.
TEST(ResultRowReading, WatchedRowsAreThoseWhoseNameOccursInTheWatchText) {
  const WatchedCase cases[] = {
      {"empty watch list", "", {"霜角獾", "云纹貂"}, {false, false}},
      {"one name a line", "霜角獾\r\n云纹貂\r\n", {"霜角獾", "墨羽蚌", "云纹貂"}, {true, false, true}},
      {"inside a longer word", "我的霜角獾们", {"云纹貂", "霜角獾"}, {false, true}},
      {"case of ASCII letters counts", "Pika", {"pika", "Pika", "PIKA"}, {false, true, false}},
      {"not on a second byte", "\xB0\x41", {"A", "\xB0\x41"}, {false, true}},
      {"an empty name is found in any text", "x", {"", "y"}, {true, false}},
      {"an empty name in an empty text is not", "", {""}, {false}},
      {"a name on several rows",
       "云纹貂",
       {"云纹貂", "霜角獾", "云纹貂", "", "霜角獾"},
       {true, false, true, true, false}},
      {"no rows", "x", {}, {}},
  };
  for (const WatchedCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ResultRowReading> rows;
    for (const char* name : c.names) rows.push_back(readingOfRow(cellsOf(name), ExpiryForm::Script));
    markWatchedRows(rows, c.watch);
    // Collecting the flags first lets one comparison check their number, order and values, the
    // case without rows included.
    std::vector<bool> watched;
    for (const ResultRowReading& row : rows) watched.push_back(row.watched);
    EXPECT_EQ(watched, c.watched);
  }
}

}  // namespace
