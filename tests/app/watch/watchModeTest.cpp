// Watch mode in the real window against the fixture server, on a minute of 100 ms: its scans are
// ordinary scans, a watched creature is announced once and named right, failures double the wait,
// Retry-After is honoured, and the icon goes with watch mode and with the window. The balloons are read
// back from what the program handed to the notification area.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/area/areaScan.h"
#include "app/area/areaTexts.h"
#include "app/export/announcementWindow.h"
#include "app/mainWindow.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/ui/notifyIcon.h"
#include "app/uiMessage.h"
#include "app/watch/watchChoices.h"
#include "app/watch/watchMode.h"
#include "app/watch/watchTexts.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "time/civilTime.h"
#include "time/localTime.h"
#include "time/systemClock.h"

namespace {

constexpr std::int64_t TestMinute = 100;

// Chooses the item `text` of `place`'s menu, as a click on it does.
void choose(MenuPlace place, std::string_view text) {
  const std::vector<MenuItemView> menu = menuOf(place);
  const MenuItemView* item = findMenuItem(menu, text);
  ASSERT_NE(item, nullptr) << gbkToUtf8(text);
  ASSERT_TRUE(item->enabled) << gbkToUtf8(text);
  ASSERT_TRUE(runCommandWithId(item->id));
}

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::wstring caption(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

class WatchMode : public MainWindowTest {
 protected:
  void SetUp() override {
    setWatchMinuteForTests(TestMinute);
    MainWindowTest::SetUp();
    balloonsBefore_ = notifyIconRecord().balloons;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    setWatchMinuteForTests(MillisecondsPerWatchMinute);
  }

  // Pumps until watch mode has seen `scans` scans end since it was turned on. An automatic scan runs
  // inside the dispatch of the timer's message, so the test looks once it has ended, before the next.
  static void waitForScans(int scans) {
    ASSERT_TRUE(dispatchUntil([scans] {
      const WatchSchedule* schedule = watchModeSchedule();
      return schedule && schedule->scansEnded() >= scans;
    })) << "scan "
        << scans << " did not end";
    ASSERT_EQ(watchModeSchedule()->scansEnded(), scans);
  }

  // The balloons shown since the test began.
  int balloons() const { return notifyIconRecord().balloons - balloonsBefore_; }

 private:
  int balloonsBefore_ = 0;
};

// The reply with no watched creature: IDs 1 and 25 (the watch list names 霜角獾, ID 16).
constexpr std::string_view TwoUnwatched =
    R"({"records":[{"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"},)"
    R"({"expiration_time":1469283743,"pokemonId":"25","latitude":37.82,"longitude":-122.49,"uid":"c"}]})";

// Two watched creatures (ID 16) and an unwatched one: the first stays until 2038, the second was gone in
// 2016 and is never announced.
constexpr std::string_view OneWatchedAheadOneGone =
    R"({"records":[{"expiration_time":2147483647,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)"
    R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.83,"longitude":-122.5,"uid":"d"},)"
    R"({"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"}]})";

// The status line as it stood when the last balloon's rows were told: the shell's calls that show the
// balloon let messages through, and whoever reads the line then must find watch mode's state in it.
std::string StatusAtAnnouncement;
void noteStatusAtAnnouncement(const std::vector<ResultRow>&) { StatusAtAnnouncement = controlText(StatusLabel); }

// The program's own listener back when a test ends, however it ends.
struct ListeningForAnnouncements {
  explicit ListeningForAnnouncements(void (*listener)(const std::vector<ResultRow>&)) {
    setAnnouncementListener(listener);
  }
  ~ListeningForAnnouncements() { listenForAnnouncements(); }
  ListeningForAnnouncements(const ListeningForAnnouncements&) = delete;
  ListeningForAnnouncements& operator=(const ListeningForAnnouncements&) = delete;
};

TEST_F(WatchMode, AnnouncesAWatchedCreatureOnceAndBacksOffAfterFailures) {
  const ListeningForAnnouncements listening(noteStatusAtAnnouncement);
  StatusAtAnnouncement.clear();
  writeReply("unwatched", TwoUnwatched);
  writeReply("three", OneWatchedAheadOneGone);
  writeReply("watch-script",
             "unwatched\n"
             "three\n"
             "three\n"
             "three 503\n"
             "three 503 2\n"
             "three 503 date+4\n"
             "three\n");
  setControlText(LatitudeEdit, "seq-watch-script");
  const int firstRequest = mapDataRequestCount();

  startWatchMode(1);
  EXPECT_EQ(watchModeMinutes(), 1);
  EXPECT_EQ(caption(window_), toWide(watchCaptionText(1)));
  EXPECT_TRUE(notifyIconRecord().shown);
  EXPECT_EQ(notifyIconRecord().tip.rfind(watchCaptionText(1), 0), 0u) << gbkToUtf8(notifyIconRecord().tip);

  // The first scan runs at once: an ordinary scan, with no watched creature.
  waitForScans(1);
  EXPECT_EQ(rowCount(ResultList), 2);
  EXPECT_TRUE(startsWith(controlText(StatusLabel), scanFinishedText(2) + "（下次扫描 "))
      << gbkToUtf8(controlText(StatusLabel));
  EXPECT_EQ(balloons(), 0);
  ASSERT_NE(watchModeSchedule(), nullptr);
  EXPECT_EQ(watchModeSchedule()->wait(), TestMinute);
  EXPECT_EQ(notifyIconRecord().tip.find("下次扫描"), watchCaptionText(1).size() + 1)
      << gbkToUtf8(notifyIconRecord().tip);

  // The second brings the watched creatures: one balloon, naming the one that is still there.
  waitForScans(2);
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_TRUE(startsWith(controlText(StatusLabel), scanFinishedText(3) + "（下次扫描 "))
      << gbkToUtf8(controlText(StatusLabel));
  EXPECT_EQ(balloons(), 1);
  EXPECT_TRUE(startsWith(StatusAtAnnouncement, scanFinishedText(3) + "（下次扫描 ")) << gbkToUtf8(StatusAtAnnouncement);
  EXPECT_EQ(gbkToUtf8(notifyIconRecord().balloonTitle), gbkToUtf8(watchBalloonTitle(1)));
  EXPECT_EQ(gbkToUtf8(notifyIconRecord().balloonText),
            gbkToUtf8("霜角獾 37.8,-122.47 至 " + onThisClock("2038-1-19 11:14:07")));

  // The third has the same creature again: no new balloon.
  waitForScans(3);
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(balloons(), 1);

  // A 503 doubles the wait; Retry-After in seconds, then as a date, is kept where it is longer. The
  // rows of the last good scan stay.
  waitForScans(4);
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_TRUE(
      startsWith(controlText(StatusLabel), scanFailedText("503 Service Unavailable") + "（2分钟后重试，显示的是 "))
      << gbkToUtf8(controlText(StatusLabel));
  EXPECT_EQ(watchModeSchedule()->failures(), 1);
  EXPECT_EQ(watchModeSchedule()->wait(), 2 * TestMinute);
  EXPECT_NE(notifyIconRecord().tip.find("上次扫描失败"), std::string::npos) << gbkToUtf8(notifyIconRecord().tip);

  waitForScans(5);
  EXPECT_EQ(watchModeSchedule()->failures(), 2);
  EXPECT_EQ(watchModeSchedule()->wait(), 2000);

  waitForScans(6);
  EXPECT_EQ(watchModeSchedule()->failures(), 3);
  // The date has whole seconds: four seconds ahead when it was made, a little less when it is read.
  EXPECT_GT(watchModeSchedule()->wait(), 2000);
  EXPECT_LE(watchModeSchedule()->wait(), 4000);

  // A good scan brings the interval back; the creature is still not announced again.
  waitForScans(7);
  EXPECT_EQ(watchModeSchedule()->failures(), 0);
  EXPECT_EQ(watchModeSchedule()->wait(), TestMinute);
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(balloons(), 1);
  EXPECT_EQ(mapDataRequestCount() - firstRequest, 7);

  // Stopped: no icon, the program's caption, no more scans.
  stopWatchMode();
  EXPECT_EQ(watchModeMinutes(), 0);
  EXPECT_FALSE(notifyIconRecord().shown);
  EXPECT_EQ(caption(window_), L"Vantelo");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(WatchMode, AScanByHandCountsAsOneAndRestartsTheCount) {
  writeReply("three", OneWatchedAheadOneGone);
  setControlText(LatitudeEdit, "three");
  startWatchMode(10);
  waitForScans(1);
  ASSERT_EQ(balloons(), 1);
  const ULONGLONG pressed = GetTickCount64();
  press(ScanButton);
  ASSERT_NE(watchModeSchedule(), nullptr);
  EXPECT_GE(*watchModeSchedule()->nextScanAt(), static_cast<std::int64_t>(pressed) + 10 * TestMinute);
  // The creature of the scan by hand was announced by the automatic one already.
  EXPECT_EQ(balloons(), 1);
  EXPECT_EQ(rowCount(ResultList), 3);
}

// The submenu "自动扫描" with the four intervals as radio items and "停止自动扫描", in the system menu,
// the list's context menu and the icon's menu, which also has "显示窗口".
TEST_F(WatchMode, TheSameItemsInEveryMenu) {
  for (MenuPlace place : {MenuPlace::SystemMenu, MenuPlace::ResultList, MenuPlace::NotificationIcon}) {
    const std::vector<MenuItemView> menu = menuOf(place);
    const MenuItemView* submenu = nullptr;
    for (const MenuItemView& item : menu) {
      if (item.kind == MenuItemView::Kind::Submenu && item.text == WatchMenuText) submenu = &item;
    }
    ASSERT_NE(submenu, nullptr);
    // The intervals, then apart from them the check items of starting with the program and of scanning
    // an area, off.
    ASSERT_EQ(submenu->submenu.size(), std::size(WatchIntervalMinutes) + 3);
    for (std::size_t k = 0; k < std::size(WatchIntervalMinutes); ++k) {
      EXPECT_EQ(submenu->submenu[k].text, watchIntervalText(WatchIntervalMinutes[k]));
      EXPECT_TRUE(submenu->submenu[k].radio);
      EXPECT_FALSE(submenu->submenu[k].checked);
    }
    EXPECT_EQ(submenu->submenu[std::size(WatchIntervalMinutes)].kind, MenuItemView::Kind::Separator);
    const MenuItemView& atStartUp = submenu->submenu[submenu->submenu.size() - 2];
    EXPECT_EQ(atStartUp.text, WatchAtStartUpText);
    EXPECT_FALSE(atStartUp.radio);
    EXPECT_FALSE(atStartUp.checked);
    const MenuItemView& area = submenu->submenu.back();
    EXPECT_EQ(area.text, WatchAreaText);
    EXPECT_FALSE(area.radio);
    EXPECT_FALSE(area.checked);
    const MenuItemView* stop = findMenuItem(menu, StopWatchText);
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->enabled) << "greyed while watch mode is off";
    EXPECT_EQ(findMenuItem(menu, ShowWindowText) != nullptr, place == MenuPlace::NotificationIcon);
  }
}

// With "自动扫描时扫描区域" checked every automatic scan is an area: its end, after the last point, is the
// scan's end for the schedule, and an area of which every point failed is a failed scan.
TEST_F(WatchMode, ScansAnAreaWhenChosenAndCountsItAsOneScan) {
  for (const char* latitude : {"10", "10.02", "9.98"}) writeReply(latitude, TwoUnwatched);
  writeReply("routes", "");
  setLastAreaSide(3);
  choose(MenuPlace::SystemMenu, WatchAreaText);
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::SystemMenu), WatchAreaText)->checked);
  setControlText(LatitudeEdit, "10");
  setControlText(LongitudeEdit, "20");
  const std::size_t before = requestLog().size();

  startWatchMode(1);
  waitForScans(1);
  std::vector<LoggedRequest> log = requestLog();
  EXPECT_EQ(log.size() - before, 9u);
  EXPECT_EQ(watchModeSchedule()->failures(), 0);
  EXPECT_EQ(watchModeSchedule()->wait(), watchModeSchedule()->interval());
  EXPECT_EQ(rowCount(ResultList), 2) << "the same two creatures from all nine points, once";

  // Every point refused: one failed scan, and the wait doubles.
  std::string routes;
  for (const char* latitude : {"10", "10.02", "9.98"}) {
    for (const char* longitude : {"19.98", "20", "20.02"})
      routes += std::string(latitude) + "/" + longitude + " status503-none\n";
  }
  writeReply("routes", routes);
  waitForScans(2);
  EXPECT_EQ(requestLog().size() - before, 18u);
  EXPECT_EQ(watchModeSchedule()->failures(), 1);
  EXPECT_EQ(watchModeSchedule()->wait(), 2 * watchModeSchedule()->interval());
  stopWatchMode();
  choose(MenuPlace::SystemMenu, WatchAreaText);
  EXPECT_FALSE(watchScansArea());
  writeReply("routes", "");
}

TEST_F(WatchMode, TheMenuItemsTurnItOnChangeTheIntervalAndStopIt) {
  writeReply("three", OneWatchedAheadOneGone);
  setControlText(LatitudeEdit, "three");
  choose(MenuPlace::SystemMenu, "2分钟");
  EXPECT_EQ(watchModeMinutes(), 2);
  waitForScans(1);
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::ResultList), "2分钟")->checked);
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::ResultList), StopWatchText)->enabled);
  choose(MenuPlace::ResultList, "10分钟");
  EXPECT_EQ(watchModeMinutes(), 10);
  EXPECT_FALSE(findMenuItem(menuOf(MenuPlace::SystemMenu), "2分钟")->checked);
  EXPECT_TRUE(findMenuItem(menuOf(MenuPlace::SystemMenu), "10分钟")->checked);
  EXPECT_EQ(caption(window_), toWide(watchCaptionText(10)));
  EXPECT_FALSE(scanRunning()) << "another interval starts no scan";
  choose(MenuPlace::NotificationIcon, StopWatchText);
  EXPECT_EQ(watchModeMinutes(), 0);
  EXPECT_FALSE(notifyIconRecord().shown);
  EXPECT_EQ(caption(window_), L"Vantelo");

  // Turned on again in the same window, it announces nothing it announced before.
  choose(MenuPlace::NotificationIcon, "1分钟");
  waitForScans(1);
  EXPECT_EQ(balloons(), 1);
}

TEST_F(WatchMode, NoAutomaticScanWhileAMessageBoxIsOpen) {
  writeReply("three", OneWatchedAheadOneGone);
  setControlText(LatitudeEdit, "three");
  const int requests = mapDataRequestCount();
  // A task-modal box disables the main window while its own loop dispatches the timer.
  EnableWindow(window_, FALSE);
  startWatchMode(1);
  EXPECT_FALSE(dispatchUntil([] { return watchModeSchedule()->scansEnded() > 0; }, 500));
  EXPECT_EQ(mapDataRequestCount(), requests);
  // Once the box has gone, the due scan runs.
  EnableWindow(window_, TRUE);
  waitForScans(1);
  EXPECT_EQ(mapDataRequestCount(), requests + 1);
}

TEST_F(WatchMode, AClickOnTheBalloonOrTheIconBringsTheWindowBack) {
  startWatchMode(10);
  HWND watchWindow = FindWindowW(WatchWindowClass, nullptr);
  ASSERT_NE(watchWindow, nullptr);
  for (WORD event : {WORD{NIN_BALLOONUSERCLICK}, WORD{NIN_SELECT}, WORD{NIN_KEYSELECT}}) {
    ShowWindow(window_, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window_));
    SendMessageW(watchWindow, WatchIconMessage, 0, MAKELPARAM(event, 1));
    EXPECT_FALSE(IsIconic(window_)) << event;
    EXPECT_TRUE(IsWindowVisible(window_)) << event;
  }
}

HWND ClosingWindow = nullptr;

// Runs inside the scan's own wait, which dispatches the thread's timer messages.
void CALLBACK closeWhileScanning(HWND, UINT, UINT_PTR, DWORD) {
  if (ClosingWindow && scanRunning() && controlText(StatusLabel) == ScanStartedText) {
    PostMessageW(ClosingWindow, WM_CLOSE, 0, 0);
    ClosingWindow = nullptr;
  }
}

TEST_F(WatchMode, ClosingTheWindowDuringAnAutomaticScanRemovesTheIcon) {
  writeReply("three", OneWatchedAheadOneGone);
  setControlText(LatitudeEdit, "hold2-three");
  ClosingWindow = window_;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, closeWhileScanning);
  startWatchMode(1);
  EXPECT_TRUE(dispatchUntil([this] { return !IsWindow(window_); }));
  KillTimer(nullptr, timer);
  EXPECT_FALSE(scanRunning());
  EXPECT_TRUE(scanAbandoned());
  EXPECT_FALSE(notifyIconRecord().shown);
  EXPECT_EQ(watchModeSchedule(), nullptr);
  // The abandoned worker ends on its own once the reply comes.
  Sleep(3000);
}

// The calendar clock of the tests below: a fixed moment that each test moves on between scans.
std::int64_t FakeNow = 0;
std::int64_t fakeNow() { return FakeNow; }

// The moment, in milliseconds since 1970 UTC, at which the local clock reads hh:mm:ss on 2 January 2027.
std::int64_t localMoment(int hour, int minute, int second) {
  const std::int64_t asUtc = (daysFromCivil(2027, 1, 2) * SecondsPerDay + hour * 3600 + minute * 60 + second) * 1000;
  return asUtc - std::int64_t{localOffsetMinutes(static_cast<double>(asUtc))} * 60000;
}

// A record of the creature `id` at `latitude` that disappears `secondsAhead` after `now` (seconds form).
std::string record(const char* id, const char* latitude, std::int64_t now, std::int64_t secondsAhead) {
  return std::string(R"({"expiration_time":)") + std::to_string(now / 1000 + secondsAhead) + R"(,"pokemonId":")" + id +
         R"(","latitude":)" + latitude + R"(,"longitude":-122.47,"uid":"u"})";
}

// Fewest rows the list showed while an automatic scan waited for its reply, after the first scan.
int FewestRowsWhileWaiting = 1 << 30;
int WaitsSeen = 0;

void CALLBACK lookAtTheListWhileWaiting(HWND, UINT, UINT_PTR, DWORD) {
  const WatchSchedule* schedule = watchModeSchedule();
  if (schedule && schedule->scansEnded() >= 1 && scanRunning() && controlText(StatusLabel) == ScanStartedText) {
    FewestRowsWhileWaiting = std::min(FewestRowsWhileWaiting, rowCount(ResultList));
    ++WaitsSeen;
  }
}

class WatchState : public WatchMode {
 protected:
  void TearDown() override {
    setCalendarClockForTests(nullptr);
    WatchMode::TearDown();
  }
};

// On a fixed clock: a good automatic scan says when the next runs; a 503 keeps the rows of the good one
// and says from when they are and when the next try runs; when the service is back, a watched creature
// whose time passed meanwhile is not announced, one still there is. A scan by hand says only what any
// scan says, and a failed one empties the list.
TEST_F(WatchState, TheStatusLineSaysTheStateAndAFailedScanKeepsTheRows) {
  const std::int64_t first = localMoment(13, 58, 20);
  const std::int64_t back = localMoment(14, 5, 20);
  // The first reply: a watched creature for twenty minutes and an unwatched one.
  writeReply("good1",
             R"({"records":[)" + record("16", "37.801", first, 1200) + "," + record("1", "37.802", first, 600) + "]}");
  // When the service is back: the watched creature of the first reply again, one gone a minute ago
  // (on the clock of the +08:00 text it is shown in, hours ahead where the machine's zone lies west),
  // and a new one still there.
  writeReply("good2", R"({"records":[)" + record("16", "37.801", first, 1200) + "," +
                          record("16", "37.851", back, -60) + "," + record("16", "37.861", back, 300) + "]}");
  writeReply("state-script", "good1\ngood1 503\ngood2\n");
  setControlText(LatitudeEdit, "hold1-seq-state-script");
  FakeNow = first;
  setCalendarClockForTests(fakeNow);
  FewestRowsWhileWaiting = 1 << 30;
  WaitsSeen = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, lookAtTheListWhileWaiting);

  startWatchMode(1);
  waitForScans(1);
  ASSERT_EQ(rowCount(ResultList), 2);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(2) + "（下次扫描 13:58）"));
  EXPECT_EQ(balloons(), 1);
  const std::vector<std::string> firstRow = row(0);

  FakeNow = localMoment(14, 3, 20);
  waitForScans(2);
  EXPECT_EQ(rowCount(ResultList), 2);
  EXPECT_EQ(row(0), firstRow);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)),
            gbkToUtf8(scanFailedText("503 Service Unavailable") + "（2分钟后重试，显示的是 13:58 的结果）"));
  EXPECT_EQ(balloons(), 1);
  EXPECT_NE(notifyIconRecord().tip.find("上次扫描失败"), std::string::npos);

  FakeNow = back;
  waitForScans(3);
  KillTimer(nullptr, timer);
  ASSERT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3) + "（下次扫描 14:05）"));
  // The list kept its rows while the second and the third scan waited for their replies.
  EXPECT_GT(WaitsSeen, 0);
  EXPECT_EQ(FewestRowsWhileWaiting, 2);
  // One balloon more, naming the new creature alone.
  ASSERT_EQ(balloons(), 2);
  EXPECT_EQ(gbkToUtf8(notifyIconRecord().balloonTitle), gbkToUtf8(watchBalloonTitle(1)));
  EXPECT_NE(notifyIconRecord().balloonText.find("37.861"), std::string::npos)
      << gbkToUtf8(notifyIconRecord().balloonText);
  EXPECT_EQ(notifyIconRecord().balloonText.find("37.851"), std::string::npos)
      << gbkToUtf8(notifyIconRecord().balloonText);

  // Another interval, a little later: the state on the status line follows.
  FakeNow = localMoment(14, 9, 20);
  choose(MenuPlace::SystemMenu, "10分钟");
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3) + "（下次扫描 14:09）"));

  // A failed scan by hand: the list emptied, the failure alone on the status line.
  setControlText(LatitudeEdit, "status503-good1");
  press(ScanButton);
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFailedText("503 Service Unavailable")));
  // A good one by hand: the scan's own text, nothing after it.
  setControlText(LatitudeEdit, "good1");
  press(ScanButton);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(2)));

  // Watch mode off: an automatic scan's line says the scan's own text again.
  stopWatchMode();
  choose(MenuPlace::SystemMenu, "1分钟");
  waitForScans(1);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(2) + "（下次扫描 14:09）"));
  stopWatchMode();
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(2)));
}

// The icon's menu: "立即扫描" scans as 扫描 does (greyed while a message box holds the window), "退出"
// closes the window.
TEST_F(WatchMode, TheIconMenuScansNowAndEndsTheProgram) {
  writeReply("three", OneWatchedAheadOneGone);
  setControlText(LatitudeEdit, "three");
  startWatchMode(10);
  waitForScans(1);
  const std::vector<MenuItemView> menu = menuOf(MenuPlace::NotificationIcon);
  ASSERT_FALSE(menu.empty());
  ASSERT_NE(findMenuItem(menu, ScanNowText), nullptr);
  EXPECT_TRUE(findMenuItem(menu, ScanNowText)->enabled);
  EXPECT_EQ(menu.back().text, ExitProgramText) << "the last item, as in every icon's menu";

  EnableWindow(window_, FALSE);
  EXPECT_FALSE(findMenuItem(menuOf(MenuPlace::NotificationIcon), ScanNowText)->enabled);
  EnableWindow(window_, TRUE);

  writeReply("two", TwoUnwatched);
  setControlText(LatitudeEdit, "two");
  const int requests = mapDataRequestCount();
  const ULONGLONG chosen = GetTickCount64();
  choose(MenuPlace::NotificationIcon, ScanNowText);
  EXPECT_EQ(mapDataRequestCount(), requests + 1);
  EXPECT_EQ(rowCount(ResultList), 2);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(2)));
  EXPECT_EQ(watchModeSchedule()->scansEnded(), 2);
  EXPECT_GE(*watchModeSchedule()->nextScanAt(), static_cast<std::int64_t>(chosen) + 10 * TestMinute);

  choose(MenuPlace::NotificationIcon, ExitProgramText);
  EXPECT_TRUE(IsWindow(window_)) << "closed once the menu has gone";
  EXPECT_TRUE(dispatchUntil([this] { return !IsWindow(window_); }));
  EXPECT_FALSE(notifyIconRecord().shown);
  EXPECT_TRUE(messages_.empty());
}

// Opens the icon's menu as a right click on the icon does and picks the item `text` with the keyboard:
// Down once per item before it (separators are skipped), then Enter. Returns when the menu has closed.
void pickFromTheIconMenu(std::string_view text) {
  HWND watchWindow = FindWindowW(WatchWindowClass, nullptr);
  ASSERT_NE(watchWindow, nullptr);
  std::vector<WORD> keys;
  for (const MenuItemView& item : menuOf(MenuPlace::NotificationIcon)) {
    if (item.kind == MenuItemView::Kind::Separator) continue;
    keys.push_back(VK_DOWN);
    if (item.text == text) break;
  }
  keys.push_back(VK_RETURN);
  useMenu([&] { SendMessageW(watchWindow, WatchIconMessage, MAKEWPARAM(200, 200), MAKELPARAM(WM_CONTEXTMENU, 1)); },
          std::move(keys));
}

// The same two items through the real menu of the icon, chosen with real keys.
TEST_F(WatchMode, TheIconMenuWorksFromTheKeyboard) {
  writeReply("three", OneWatchedAheadOneGone);
  setControlText(LatitudeEdit, "three");
  showActive();
  startWatchMode(10);
  waitForScans(1);
  writeReply("two", TwoUnwatched);
  setControlText(LatitudeEdit, "two");
  const int requests = mapDataRequestCount();
  pickFromTheIconMenu(ScanNowText);
  EXPECT_EQ(mapDataRequestCount(), requests + 1);
  EXPECT_EQ(rowCount(ResultList), 2);
  EXPECT_EQ(watchModeSchedule()->scansEnded(), 2);

  pickFromTheIconMenu(ExitProgramText);
  EXPECT_TRUE(dispatchUntil([this] { return !IsWindow(window_); }));
  EXPECT_FALSE(notifyIconRecord().shown);
}

}  // namespace
