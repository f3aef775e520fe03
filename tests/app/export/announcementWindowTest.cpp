// The record of announcements in the real window: watch mode, on a minute of 100 ms, scans the fixture
// server's reply and announces its one watched creature still to come; the record window, opened from
// the system menu, lists it once however many scans follow, with its time left, and a real double click
// on its row selects it in the result list.
#include <windows.h>

#include <commctrl.h>

#include "app/export/announcementWindow.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/uiMessage.h"
#include "app/watch/watchMode.h"
#include "app/watch/watchSchedule.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

constexpr std::int64_t TestMinute = 100;

// One watched creature (ID 16) that stays until 2038, one already gone, one unwatched.
constexpr std::string_view OneAheadOneGone =
    R"({"records":[{"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"},)"
    R"({"expiration_time":2147483647,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)"
    R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.83,"longitude":-122.5,"uid":"d"}]})";

class AnnouncementWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    setWatchMinuteForTests(TestMinute);
    MainWindowTest::SetUp();
    forgetAnnouncementsForTest();
    showActive();
  }
  void TearDown() override {
    stopWatchMode();
    MainWindowTest::TearDown();
    setWatchMinuteForTests(MillisecondsPerWatchMinute);
    forgetAnnouncementsForTest();
  }
};

TEST_F(AnnouncementWindow, ListsEachAnnouncedCreatureOnceAndADoubleClickSelectsIt) {
  writeReply("ahead", OneAheadOneGone);
  setControlText(LatitudeEdit, "ahead");
  ASSERT_NE(findMenuItem(menuOf(MenuPlace::NotificationIcon), "发现记录"), nullptr);
  const MenuItemView* watchEveryMinute = findMenuItem(menuOf(MenuPlace::SystemMenu), "1分钟");
  ASSERT_NE(watchEveryMinute, nullptr);
  ASSERT_TRUE(runCommandWithId(watchEveryMinute->id));
  ASSERT_TRUE(dispatchUntil([] { return watchModeSchedule() && watchModeSchedule()->scansEnded() >= 3; }));
  stopWatchMode();

  const MenuItemView* record = findMenuItem(menuOf(MenuPlace::SystemMenu), "发现记录");
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->checked);
  ASSERT_TRUE(runCommandWithId(record->id));
  EXPECT_TRUE(announcementRecordOpen());
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::SystemMenu), "发现记录")->checked);

  // Three scans, one announcement: the creature of 2038; the one already gone is never announced.
  const auto rows = shownRecordRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "霜角獾");
  EXPECT_EQ(rows[0][2], "37.8");
  EXPECT_EQ(rows[0][3], "-122.47");
  EXPECT_EQ(rows[0][4], onThisClock("2038-1-19 11:14:07"));
  EXPECT_EQ(rows[0][5].rfind("还剩 ", 0), 0u) << gbkToUtf8(rows[0][5]);
  EXPECT_EQ(rows[0][0].size(), 19u);

  // A real double click on the record's row selects the creature in the result list (its row 1).
  HWND recordWindow = FindWindowW(RecordWindowClass, nullptr);
  ASSERT_NE(recordWindow, nullptr);
  HWND list = FindWindowExW(recordWindow, nullptr, WC_LISTVIEWW, nullptr);
  ASSERT_NE(list, nullptr);
  selectRow(ResultList, 0);
  RECT item{};
  item.left = LVIR_LABEL;
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
  SetForegroundWindow(recordWindow);
  clickAt(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 2);
  EXPECT_TRUE(dispatchUntil([] { return selectedRow(ResultList) == 1; }, 5000));
  PostMessageW(recordWindow, WM_CLOSE, 0, 0);
  dispatchUntil([] { return !announcementRecordOpen(); }, 5000);
  EXPECT_FALSE(announcementRecordOpen());
}

}  // namespace
