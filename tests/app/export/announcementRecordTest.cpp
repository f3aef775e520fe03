// The record of announcements: newest first, bounded, and its rows' texts as the clock moves on (run
// with TZ=America/Los_Angeles).
#include "app/export/announcementRecord.h"

#include <gtest/gtest.h>

namespace {

// Each entry gets the same name and place, so tests differ only in id, times and form. The cell
// order matters: cell 0 is the id that ids() reads back, cell 4 the disappearance time.
AnnouncementEntry entry(std::int64_t seen, const std::string& id, const std::string& time,
                        ExpiryForm form = ExpiryForm::Seconds) {
  AnnouncementEntry made;
  made.firstSeenSeconds = seen;
  made.cells = {id, "霜角獾", "37.8", "-122.47", time};
  made.form = form;
  return made;
}

std::vector<std::string> ids(const AnnouncementRecord& record) {
  std::vector<std::string> found;
  for (const AnnouncementEntry& e : record.entries()) found.push_back(e.cells[0]);
  return found;
}

// With room for 4, the second add gives c, a, b. Adding d and e makes five, so b, the last of the
// oldest batch, drops out. An empty batch changes nothing.
TEST(AnnouncementRecord, NewestFirstInEachBalloonsOrderAndBounded) {
  AnnouncementRecord record(4);
  record.add({entry(1, "a", ""), entry(1, "b", "")});
  record.add({entry(2, "c", "")});
  EXPECT_EQ(ids(record), (std::vector<std::string>{"c", "a", "b"}));
  record.add({entry(3, "d", ""), entry(3, "e", "")});
  EXPECT_EQ(ids(record), (std::vector<std::string>{"d", "e", "c", "a"}));
  record.add({});
  EXPECT_EQ(record.entries().size(), 4u);
}

struct RowCase {
  std::int64_t now;
  const char* timeLeft;
};

TEST(AnnouncementRecord, ARowsTimeLeftFollowsTheClockUntilItIsGone) {
  // Seen at 2016-12-20 10:11:40 UTC (02:11:40 in Los Angeles); gone at 18:16:40 +08:00, five minutes on.
  const AnnouncementEntry seen = entry(1482228700, "16", "2016-12-20 18:16:40");
  // The times straddle the end: 1482228700 + 300 = 1482229000, so 1482228999 still has one second
  // and 1482229000 itself already counts as gone.
  const RowCase cases[] = {
      {1482228700, "还剩 5分0秒"}, {1482228999, "还剩 1秒"}, {1482229000, "已消失"}, {1482300000, "已消失"}};
  for (const RowCase& c : cases) {
    const auto texts = recordRowTexts(seen, c.now);
    EXPECT_EQ(texts[0], "2016-12-20 02:11:40");
    EXPECT_EQ(texts[1], "霜角獾");
    EXPECT_EQ(texts[2], "37.8");
    EXPECT_EQ(texts[3], "-122.47");
    // The disappearance time stays as stored, in +08:00, while texts[0] is turned into local time.
    EXPECT_EQ(texts[4], "2016-12-20 18:16:40");
    EXPECT_EQ(texts[5], c.timeLeft) << c.now;
  }
  // Without a disappearance time the time left is empty, not "gone".
  EXPECT_EQ(recordRowTexts(entry(0, "1", ""), 0)[5], "");
}

TEST(AnnouncementRecord, SavedAsWatchedRowsNewestFirst) {
  AnnouncementRecord record(10);
  record.add({entry(1, "16", "2016-12-20 18:16:40")});
  record.add({entry(2, "25", "2016-12-20 10:16:40", ExpiryForm::Script)});
  // The centre equals the place that entry() gives, hence the distance "0" below.
  const ExportDocument document = recordDocument(record, {37.8, -122.47}, 1482228700);
  ASSERT_EQ(document.rows.size(), 2u);
  EXPECT_EQ(document.rows[0].cells[0], "25");
  // The form decides the offset: Script is read on the local clock (-08:00), Seconds as +08:00.
  EXPECT_EQ(disappearMomentText(document.rows[0]), "2016-12-20T10:16:40-08:00");
  EXPECT_EQ(disappearMomentText(document.rows[1]), "2016-12-20T18:16:40+08:00");
  for (const ExportRow& row : document.rows) EXPECT_TRUE(row.watched);
  EXPECT_EQ(distanceText(document.rows[1]), "0");
}

}  // namespace
