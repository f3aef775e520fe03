// A saved row's facts from its cells, run with TZ=America/Los_Angeles: the disappear moment of each
// form in its own zone, on both sides of the changes of 2016 (13 March, 6 November), the time left at
// the saving, the distance and direction from the centre.
#include "app/export/exportRow.h"

#include <gtest/gtest.h>

#include "app/export/exportDocument.h"

namespace {

constexpr GeoPoint Centre{37.807976, -122.475876};

struct MomentCase {
  const char* disappearText;
  ExpiryForm form;
  std::int64_t now;
  const char* moment;  // ISO 8601, empty for none
  const char* timeLeft;
};

TEST(ExportRow, TheDisappearMomentIsReadInTheZoneOfItsForm) {
  const MomentCase cases[] = {
      // The seconds form is +08:00 whatever the machine's zone.
      {"2016-12-20 18:16:40", ExpiryForm::Seconds, 1482228700, "2016-12-20T18:16:40+08:00", "还剩 5分0秒"},
      {"2016-12-20 18:11:40", ExpiryForm::Seconds, 1482228700, "2016-12-20T18:11:40+08:00", "已消失"},
      // The script form in Los Angeles: before and after the clocks went back on 6 November...
      {"2016-11-6 00:30:00", ExpiryForm::Script, 1478415600, "2016-11-06T00:30:00-07:00", "还剩 30分0秒"},
      {"2016-11-6 03:00:00", ExpiryForm::Script, 1478415600, "2016-11-06T03:00:00-08:00", "还剩 4小时0分"},
      // ... and forward on 13 March, the saving made before the change.
      {"2016-3-13 01:30:00", ExpiryForm::Script, 1457856000, "2016-03-13T01:30:00-08:00", "还剩 1小时30分"},
      {"2016-3-13 03:30:00", ExpiryForm::Script, 1457856000, "2016-03-13T03:30:00-07:00", "还剩 2小时30分"},
      // No time at all.
      {"", ExpiryForm::Script, 1482228700, "", ""},
      {"", ExpiryForm::Seconds, 1482228700, "", ""},
  };
  for (const MomentCase& c : cases) {
    const ExportRow row =
        exportRowOf({"16", "小火龙", "37.8", "-122.47", c.disappearText}, c.form, false, Centre, c.now);
    EXPECT_EQ(disappearMomentText(row), c.moment) << c.disappearText;
    EXPECT_EQ(row.timeLeft, c.timeLeft) << c.disappearText;
  }
}

TEST(ExportRow, PlaceDistanceDirectionAndWatched) {
  const ExportRow north = exportRowOf({"1", "a", "37.817", "-122.475876", ""}, ExpiryForm::Seconds, true, Centre, 0);
  EXPECT_DOUBLE_EQ(north.position.latitude, 37.817);
  EXPECT_EQ(distanceText(north), "1003");
  EXPECT_EQ(directionText(north), "北 0°");
  EXPECT_EQ(watchedText(north), "是");
  // The cells are kept as the list shows them; the place reads their numeric prefix, as a scan does.
  const ExportRow east = exportRowOf({"2", "b", " 37.807976", "-122.46}", ""}, ExpiryForm::Script, false, Centre, 0);
  EXPECT_EQ(east.cells[3], "-122.46}");
  EXPECT_DOUBLE_EQ(east.position.longitude, -122.46);
  EXPECT_EQ(directionText(east), "东 90°");
  EXPECT_EQ(watchedText(east), "否");
}

}  // namespace
