// The scan through real clicks against the fixture server: the controls during and after a scan, the
// URL that reaches the server, ScanCentre, and the rows of whole replies.
#include <windows.h>

#include "app/scan/mapDataHost.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "net/requestFailure.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

using Scan = MainWindowTest;

TEST_F(Scan, ThreeRecordsGiveThreeRowsAndUnlockEverything) {
  writeReply("three", ThreeRecords);
  scan("three");
  ASSERT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(row(0), (std::vector<std::string>{"16", "霜角獾", "37.8", "-122.47", onThisClock("2016-7-23 22:20:23")}));
  EXPECT_EQ(row(1), (std::vector<std::string>{"1", "云纹貂", "37.81", "-122.48", onThisClock("2016-7-23 22:21:23")}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"25", "云纹鹬", "37.82", "-122.49", onThisClock("2016-7-23 22:22:23")}));
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(LastResponse, ThreeRecords);
}

TEST_F(Scan, AReplyInChunksGivesItsRows) {
  writeReply("three", ThreeRecords);
  scan("chunked-whole-three");
  ASSERT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(row(2), (std::vector<std::string>{"25", "云纹鹬", "37.82", "-122.49", onThisClock("2016-7-23 22:22:23")}));
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
  EXPECT_EQ(LastResponse, ThreeRecords);
}

TEST_F(Scan, GoodRepliesWithoutRecordsGiveNoRowsAndTheZeroText) {
  writeReply("three", ThreeRecords);
  writeReply("nothing", "");
  writeReply("norecord", R"({"records":[]})");
  for (const char* latitude : {"nothing", "norecord"}) {
    SCOPED_TRACE(latitude);
    scan("three");  // rows from an earlier scan must go
    ASSERT_EQ(rowCount(ResultList), 3);
    scan(latitude);
    EXPECT_EQ(rowCount(ResultList), 0);
    EXPECT_EQ(LastRequest.status, "200 OK");
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(NoCreaturesText));
    for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
  }
  EXPECT_TRUE(messages_.empty());
}

struct FailedRequestCase {
  const char* what;
  std::string host;         // empty: the fixture server
  const char* latitude;     // the reply asked for
  std::string status;       // the request's failure text, shown in the status line
  std::string reason = {};  // the reason the request gave, shown after it
};

TEST_F(Scan, AFailedRequestSaysSoWithItsFailureTextAndGivesNoRows) {
  writeReply("three", ThreeRecords);
  const FailedRequestCase cases[] = {
      {"refused connection (nothing listens on port 1)", "localhost:1", "three",
       std::string(requestFailureText(RequestStep::SendRequest)), "无法连接服务器，连接被拒绝"},
      {"a host name that cannot be resolved", "no-such-host.invalid", "three",
       std::string(requestFailureText(RequestStep::SendRequest)), "无法解析服务器名称"},
      {"untrusted certificate", untrustedServerHost(), "three",
       std::string(requestFailureText(RequestStep::SendRequest)), "证书不受信任"},
      {"HTTP 503, even with records in its body", "", "status503-three", "503 Service Unavailable"},
      {"HTTP 404 without a body", "", "status404-none", "404 Not Found"},
      // Every record of these came, but not the end of the reply.
      {"a reply in chunks without its last chunk", "", "chunked-nolast-three",
       std::string(requestFailureText(RequestStep::ReadData)), "数据未收完连接就结束了"},
      {"a reply in chunks whose last chunk is longer than what follows", "", "chunked-short-three",
       std::string(requestFailureText(RequestStep::ReadData)), "数据未收完连接就结束了"},
      {"a reply that is not HTTP", "", "nothttp", std::string(requestFailureText(RequestStep::ReceiveResponse)),
       "服务器的回复不是HTTP"},
  };
  for (const FailedRequestCase& c : cases) {
    SCOPED_TRACE(c.what);
    setMapDataHost(testServerHost());
    scan("three");  // rows from an earlier scan must go
    ASSERT_EQ(rowCount(ResultList), 3);
    setMapDataHost(c.host.empty() ? testServerHost() : c.host);
    scan(c.latitude);
    EXPECT_EQ(rowCount(ResultList), 0);
    EXPECT_EQ(gbkToUtf8(LastRequest.status), gbkToUtf8(c.status));
    EXPECT_EQ(gbkToUtf8(LastRequest.reason), gbkToUtf8(c.reason));
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFailedText(c.status, c.reason)));
    for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(Scan, AConnectionClosedWithoutAnswerIsAFailedRequest) {
  writeReply("three", ThreeRecords);
  scan("three");
  scan("drop");
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_EQ(LastResponse, "");
  EXPECT_FALSE(requestSucceeded(LastRequest.status));
  EXPECT_EQ(LastRequest.status.substr(0, 1), "7");  // a numbered failure of the request routine
  EXPECT_FALSE(LastRequest.reason.empty());
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFailedText(LastRequest.status, LastRequest.reason)));
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
}

// A reply of `count` records with the IDs 1 to `count`, in that order.
std::string recordsWithIds(int count) {
  std::string reply = R"({"records":[)";
  for (int id = 1; id <= count; ++id) {
    if (id > 1) reply += ",";
    reply += R"({"expiration_time":1469283623,"pokemonId":")" + std::to_string(id) +
             R"(","latitude":37.8,"longitude":-122.4,"uid":"u"})";
  }
  return reply + "]}";
}

// One box per scan, not one per row: a missing file would otherwise ask for 30 clicks here (and one
// per record of a large reply) before the window even answers its close box.
TEST_F(Scan, MissingCreatureFileShowsOneBoxAndCountsTheUnknownIds) {
  writeReply("thirty", recordsWithIds(30));
  removeProgramFile("精灵数据.txt");
  for (int scanNumber = 1; scanNumber <= 2; ++scanNumber) {
    messages_.clear();
    scan("thirty");
    ASSERT_EQ(rowCount(ResultList), 30);
    for (int row = 0; row < 30; ++row) {
      // Each name cell shows the row's ID, the other cells as usual.
      EXPECT_EQ(this->row(row), (std::vector<std::string>{std::to_string(row + 1), std::to_string(row + 1), "37.8",
                                                          "-122.4", onThisClock("2016-7-23 22:20:23")}))
          << row;
    }
    ASSERT_EQ(messages_.size(), 1u) << "scan " << scanNumber;
    EXPECT_EQ(messages_[0].text, "查询无此变量");
    EXPECT_EQ(messages_[0].style & 0xFF, 0u);  // MB_OK, no icon
    const std::string status = controlText(StatusLabel);
    EXPECT_EQ(gbkToUtf8(status), gbkToUtf8(scanFinishedText(30) + unknownIdsText(30)));
    EXPECT_TRUE(status.ends_with("（30个ID不在精灵数据.txt中）")) << gbkToUtf8(status);
  }
}

TEST_F(Scan, OnlyTheFirstUnknownIdOfAScanShowsTheBox) {
  writeReply("thirty", recordsWithIds(30));
  std::vector<int> rowsWhenBoxed;
  setMessageAnswerer([&](std::string_view text, unsigned style) {
    messages_.push_back({std::string(text), style});
    rowsWhenBoxed.push_back(rowCount(ResultList));
    return IDOK;
  });
  scan("thirty");
  ASSERT_EQ(rowCount(ResultList), 30);
  // The file's lines 1, 16 and 25 name those three numbers only (2, 5 and 6, which they contain, are
  // not theirs); the box comes with the row of 2, the first ID that no line names, and 27 IDs are
  // counted.
  EXPECT_EQ(rowsWhenBoxed, std::vector<int>{2});
  EXPECT_EQ(cellText(ResultList, 0, 1), "云纹貂");
  EXPECT_EQ(cellText(ResultList, 1, 1), "2");
  EXPECT_EQ(cellText(ResultList, 2, 1), "3");
  EXPECT_EQ(cellText(ResultList, 4, 1), "5");
  EXPECT_EQ(cellText(ResultList, 15, 1), "霜角獾");
  EXPECT_EQ(cellText(ResultList, 24, 1), "云纹鹬");
  EXPECT_EQ(cellText(ResultList, 29, 1), "30");
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(30) + unknownIdsText(27)));
  // A scan whose IDs are all named says nothing more.
  writeReply("three", ThreeRecords);
  scan("three");
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
}

struct UrlCase {
  const char* latitude;
  const char* longitude;
  const char* path;  // as it reaches the server
  double centreLatitude;
  double centreLongitude;
};

TEST_F(Scan, CoordinateTextsReachTheServerAsSingleSegments) {
  const UrlCase cases[] = {
      {"37.807976", "-122.475876", "/map/data/37.807976/-122.475876", 37.807976, -122.475876},
      {"abc", "-122.4", "/map/data/abc/-122.4", 0, -122.4},
      {" 37.5xyz", "1", "/map/data/%2037.5xyz/1", 37.5, 1},
      {"３７．８", "1", "/map/data/%A3%B3%A3%B7%A3%AE%A3%B8/1", 37.8, 1},
      {"37.8", "", "/map/data/37.8/", 37.8, 0},
      {"../x", "1?a#b", "/map/data/..%2Fx/1%3Fa%23b", 0, 1},
      {"..", "50%", "/map/data/%2E%2E/50%25", 0, 50},
      {"纬度", "a/b", "/map/data/%CE%B3%B6%C8/a%2Fb", 0, 0},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(gbkToUtf8(c.latitude));
    scan(c.latitude, c.longitude);
    EXPECT_EQ(lastRequestPath(), c.path);
    EXPECT_DOUBLE_EQ(ScanCentre.latitude, c.centreLatitude);
    EXPECT_DOUBLE_EQ(ScanCentre.longitude, c.centreLongitude);
  }
}

// What the UI thread sees while the worker waits for a slow reply, sampled by a timer that the
// waiting scan dispatches.
struct WaitObservation {
  int ticks = 0;
  bool sawScanning = false;
  bool locked = true;
  bool listEmpty = true;
  bool repainted = false;
  bool invalidated = false;
  HWND window = nullptr;
};
WaitObservation Observed;

void CALLBACK observeWait(HWND, UINT, UINT_PTR, DWORD) {
  ++Observed.ticks;
  if (controlText(StatusLabel) != ScanStartedText) return;
  Observed.sawScanning = true;
  for (const FormName& control : ScanControls) Observed.locked = Observed.locked && !controlEnabled(control);
  Observed.listEmpty = Observed.listEmpty && rowCount(ResultList) == 0;
  if (!Observed.invalidated) {
    InvalidateRect(Observed.window, nullptr, TRUE);
    InvalidateRect(controlWindow(ResultList), nullptr, TRUE);
    Observed.invalidated = true;
  } else if (!Observed.repainted) {
    RECT pending;
    Observed.repainted =
        !GetUpdateRect(Observed.window, &pending, FALSE) && !GetUpdateRect(controlWindow(ResultList), &pending, FALSE);
  }
}

TEST_F(Scan, DuringASlowReplyTheControlsAreLockedTheListEmptyAndTheWindowLive) {
  writeReply("three", ThreeRecords);
  scan("three");
  ASSERT_EQ(rowCount(ResultList), 3);

  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  Observed = {};
  Observed.window = window_;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, observeWait);
  FILETIME created, exited, kernelBefore, userBefore, kernelAfter, userAfter;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernelBefore, &userBefore);
  const ULONGLONG started = GetTickCount64();
  scan("hold3-three");
  const ULONGLONG waited = GetTickCount64() - started;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernelAfter, &userAfter);
  KillTimer(nullptr, timer);

  EXPECT_TRUE(Observed.sawScanning);
  EXPECT_TRUE(Observed.locked);
  EXPECT_TRUE(Observed.listEmpty);
  EXPECT_TRUE(Observed.repainted);
  EXPECT_GE(Observed.ticks, 5);
  // The wait sleeps until something happens: the thread used far less processor time than it waited.
  auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  const ULONGLONG busyMs = (ticks(kernelAfter) - ticks(kernelBefore) + ticks(userAfter) - ticks(userBefore)) / 10000;
  EXPECT_LT(busyMs * 2, waited);

  EXPECT_EQ(rowCount(ResultList), 3);
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
}

}  // namespace

namespace {

// What a second click does while the first scan waits: sent by a timer once the worker has started.
struct SecondClick {
  HWND scanButton = nullptr;
  bool sent = false;
  bool enabledThen = true;
  std::string latitudeBefore, longitudeBefore, latitudeAfter, longitudeAfter;
} Second;

void CALLBACK clickAgainWhileScanning(HWND, UINT, UINT_PTR, DWORD) {
  if (Second.sent || controlText(StatusLabel) != ScanStartedText) return;
  Second.sent = true;
  Second.enabledThen = IsWindowEnabled(Second.scanButton) != FALSE;
  // A click message that reaches the disabled button, the button's command sent as an enabled button
  // would send it, and a direct call: none may start a scan inside the running one.
  SendMessageW(Second.scanButton, BM_CLICK, 0, 0);
  SendMessageW(GetParent(Second.scanButton), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Second.scanButton), BN_CLICKED),
               reinterpret_cast<LPARAM>(Second.scanButton));
  runScan();
  // The navigation buttons neither scan nor move the centre texts.
  Second.latitudeBefore = controlText(LatitudeEdit);
  Second.longitudeBefore = controlText(LongitudeEdit);
  for (const FormName& button : NavigationButtons) SendMessageW(controlWindow(button), BM_CLICK, 0, 0);
  Second.latitudeAfter = controlText(LatitudeEdit);
  Second.longitudeAfter = controlText(LongitudeEdit);
}

TEST_F(Scan, ASecondClickDuringAScanStartsNoSecondScan) {
  writeReply("three", ThreeRecords);
  const int before = mapDataRequestCount();
  Second = {};
  Second.scanButton = controlWindow(ScanButton);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, clickAgainWhileScanning);
  scan("hold2-three");
  KillTimer(nullptr, timer);

  EXPECT_TRUE(Second.sent);
  EXPECT_FALSE(Second.enabledThen);
  EXPECT_EQ(mapDataRequestCount(), before + 1);
  EXPECT_EQ(Second.latitudeAfter, Second.latitudeBefore);
  EXPECT_EQ(Second.longitudeAfter, Second.longitudeBefore);
  ASSERT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
  // The next scan runs as usual.
  scan("three");
  EXPECT_EQ(mapDataRequestCount(), before + 2);
  EXPECT_EQ(rowCount(ResultList), 3);
}

TEST_F(Scan, AReplyThatTakesLongerThanTheBoundIsAFailedRequest) {
  EXPECT_EQ(scanRequestSeconds(), scanRequestBoundSeconds);
  EXPECT_EQ(scanRequestBoundSeconds, 60);
  writeReply("three", ThreeRecords);
  scan("three");
  ASSERT_EQ(rowCount(ResultList), 3);
  // The reply is held back six seconds, far less than each phase may wait, more than the bound.
  setScanRequestSeconds(2);
  const ULONGLONG started = GetTickCount64();
  scan("hold6-three");
  const ULONGLONG took = GetTickCount64() - started;
  setScanRequestSeconds(scanRequestBoundSeconds);
  RecordProperty("milliseconds", static_cast<int>(took));
  EXPECT_LT(took, 5000u);
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_EQ(LastResponse, "");
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)),
            gbkToUtf8(scanFailedText(requestFailureText(RequestStep::ReceiveResponse), "超过请求的总时限")));
  for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
}

TEST_F(Scan, TheBoundHoldsWhileHeaderLinesArriveAndTheWindowStaysLive) {
  // Header lines one byte a second, or a hundred thousand of them: WinHTTP spends minutes inside one
  // operation on either. The scan still ends at its bound with 712, the window answering throughout.
  writeReply("three", ThreeRecords);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  for (const char* latitude : {"dripheaders", "manyheaders"}) {
    SCOPED_TRACE(latitude);
    scan("three");
    ASSERT_EQ(rowCount(ResultList), 3);
    setScanRequestSeconds(3);
    Observed = {};
    Observed.window = window_;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, observeWait);
    const ULONGLONG started = GetTickCount64();
    scan(latitude);
    const ULONGLONG took = GetTickCount64() - started;
    KillTimer(nullptr, timer);
    setScanRequestSeconds(scanRequestBoundSeconds);
    RecordProperty(std::string(latitude) + "Milliseconds", static_cast<int>(took));
    // A generous upper bound that the bound, not the server, ended the scan (the reply takes minutes).
    EXPECT_LT(took, 15000u);
    // The timer was dispatched all along, the window repainted, and the controls stayed locked.
    EXPECT_TRUE(Observed.sawScanning);
    EXPECT_TRUE(Observed.locked);
    EXPECT_TRUE(Observed.repainted);
    EXPECT_GE(Observed.ticks, 10);
    EXPECT_EQ(rowCount(ResultList), 0);
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)),
              gbkToUtf8(scanFailedText(requestFailureText(RequestStep::ReceiveResponse), "超过请求的总时限")));
    for (const FormName& control : ScanControls) EXPECT_TRUE(controlEnabled(control)) << gbkToUtf8(control.text());
  }
}

HWND ClosingWindow = nullptr;

void CALLBACK closeWhileScanning(HWND, UINT, UINT_PTR, DWORD) {
  if (ClosingWindow && controlText(StatusLabel) == ScanStartedText) {
    PostMessageW(ClosingWindow, WM_CLOSE, 0, 0);
    ClosingWindow = nullptr;
  }
}

TEST_F(Scan, ClosingTheWindowDuringTheWaitAbandonsTheScan) {
  writeReply("three", ThreeRecords);
  ClosingWindow = window_;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, closeWhileScanning);
  scan("hold1-three");  // returns once the window is gone, without waiting for the reply
  KillTimer(nullptr, timer);

  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(scanAbandoned());
  EXPECT_EQ(controlWindow(ResultList), nullptr);
  // The quit message that the window's end posted is still there for the message loop.
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  EXPECT_TRUE(messages_.empty());

  // The abandoned worker ends on its own once the reply comes; nothing is filled in.
  ASSERT_TRUE(abandonedWorkerEnded(30000));
  EXPECT_EQ(LastResponse, ThreeRecords) << LastRequest.status;
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
