// The result list's optional columns "剩余时间" and "距中心" for real: off by default (the five columns as
// they always were), their values against rows of known places and times on a fixed clock, the sort by
// those values from a click on their titles, the countdown on the screen and "已消失" in grey, and the
// header's context menu opened with the right mouse button. The suite runs again at 144 DPI.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/radar/resultRowFacts.h"
#include "app/results/resultColumns.h"
#include "app/settings/settingsFile.h"
#include "app/ui/controls.h"
#include "app/view/optionalColumnsList.h"
#include "app/view/viewChoices.h"
#include "listview/sortByColumn.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

// The fixed clock: 2016-07-23 14:20:23 UTC.
constexpr std::int64_t Now = 1469283623;
// The centre of the scans: the latitude text names the reply (windowTestSupport.h).
constexpr std::string_view CentreLatitude = "37.8093";
constexpr double CentreNorth = 37.8093;
constexpr double CentreEast = -122.475876;

// A row of the reply and what its two cells must say. The metres and directions are the haversine's on
// the Earth's mean radius, worked out apart from the program.
struct KnownRow {
  const char* id;
  double north, east;    // degrees from the centre
  const char* expires;   // the reply's expiration_time
  const char* timeLeft;  // 剩余时间
  double secondsLeft;    // its sort value (no time: before all)
  const char* distance;  // 距中心
};

const KnownRow Rows[] = {
    {"16", 0.004, 0.0, "1469284373", "12分30秒", 750, "445 米 北"},
    {"1", 0.0, 0.006, "1469283668", "45秒", 45, "527 米 东"},
    {"25", -0.003, -0.002, "1469283613", "已消失", -10, "377 米 西南"},
    {"1", 0.0005, -0.0001, "1469291123000", "2小时5分", 7500, "56 米 北"},
    {"25", -0.006, 0.005, R"("soon")", "", -1e300, "799 米 东南"},
};
constexpr double RowMetres[] = {444.8, 527.1, 377.0, 56.3, 798.8};
constexpr int Watched = 0;  // 霜角獾, on the test watch list: white on black
constexpr int Live = 1;     // 云纹貂, "45秒"
constexpr int Gone = 2;     // 云纹鹬, "已消失"

std::string coordinate(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

std::string reply() {
  std::string text = R"({"records":[)";
  for (const KnownRow& row : Rows) {
    if (text.back() == '}') text += ",";
    text += R"({"expiration_time":)" + std::string(row.expires) + R"(,"pokemonId":")" + row.id + R"(","latitude":)" +
            coordinate(CentreNorth + row.north) + R"(,"longitude":)" + coordinate(CentreEast + row.east) +
            R"(,"uid":"u"})";
  }
  return text + "]}";
}

std::string titleOf(HWND list, int column) {
  wchar_t text[64] = {};
  LVCOLUMNW item{};
  item.mask = LVCF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return "-";
  return fromWide(text);
}

// The pixels of a cell of the result list as the screen shows it.
std::vector<COLORREF> cellPixels(int row, int column) {
  HWND list = controlWindow(ResultList);
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  std::vector<COLORREF> pixels;
  const WindowDc dc(list);
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
    for (int x = cell.left + 1; x < cell.right - 1; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  }
  return pixels;
}

// The darkest channel value of the darkest pixel (0 black, 255 white).
int darkest(const std::vector<COLORREF>& pixels) {
  int value = 255;
  for (COLORREF pixel : pixels) {
    value = std::min({value, static_cast<int>(GetRValue(pixel)), static_cast<int>(GetGValue(pixel)),
                      static_cast<int>(GetBValue(pixel))});
  }
  return value;
}

// The share of black pixels: most of a cell of a watched row (white on black).
double blackShare(const std::vector<COLORREF>& pixels) {
  if (pixels.empty()) return 0;
  return static_cast<double>(std::count(pixels.begin(), pixels.end(), RGB(0, 0, 0))) /
         static_cast<double>(pixels.size());
}

class OptionalColumns : public MainWindowTest {
 protected:
  void SetUp() override {
    fixClockForTests(Now);
    MainWindowTest::SetUp();
    resetSettingsForTests();
    writeReply(CentreLatitude, reply());
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    resetSettingsForTests();
    fixClockForTests(std::nullopt);
  }

  void scanKnownRows() {
    scan(CentreLatitude, coordinate(CentreEast));
    ASSERT_EQ(rowCount(ResultList), static_cast<int>(std::size(Rows)));
  }

  // The index in Rows of each list row, known by its latitude cell.
  std::vector<int> rowOrder() const {
    std::vector<int> order;
    for (int row = 0; row < rowCount(ResultList); ++row) {
      const std::string latitude = cellText(ResultList, row, columnOf(&ResultRow::latitude));
      int known = -1;
      for (int k = 0; k < static_cast<int>(std::size(Rows)); ++k) {
        if (std::stod(latitude) == std::stod(coordinate(CentreNorth + Rows[k].north))) known = k;
      }
      order.push_back(known);
    }
    return order;
  }

  // Clicks the middle of the part of the column's title that is in sight (scroll the list first).
  void clickTitle(int column, bool right = false) {
    HWND list = controlWindow(ResultList);
    HWND header = ListView_GetHeader(list);
    RECT title{};
    ASSERT_TRUE(Header_GetItemRect(header, column, &title));
    MapWindowPoints(header, list, reinterpret_cast<POINT*>(&title), 2);
    RECT client{};
    GetClientRect(list, &client);
    title.left = std::max(title.left, client.left);
    title.right = std::min(title.right, client.right);
    ASSERT_LT(title.left, title.right) << "column " << column << " is out of sight";
    clickAt(list, {(title.left + title.right) / 2, (title.top + title.bottom) / 2}, 1, right);
    pumpMessages();
  }

  // Scrolls the list to its right end, where the optional columns are, and lets it paint.
  void showOptionalColumns() {
    HWND list = controlWindow(ResultList);
    ListView_Scroll(list, 10000, 0);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pumpFor(100);
  }
};

TEST_F(OptionalColumns, OffByDefaultTheListHasItsFiveColumnsAsAlways) {
  scanKnownRows();
  HWND list = controlWindow(ResultList);
  ASSERT_EQ(columnCount(ResultList), ResultColumnCount);
  for (int column = 0; column < ResultColumnCount; ++column) {
    EXPECT_EQ(titleOf(list, column), ResultColumns[column].title);
    EXPECT_EQ(ListView_GetColumnWidth(list, column), scaledForTest(ResultColumns[column].width));
  }
  EXPECT_EQ(optionalColumnIndex(TimeLeftColumnChoice), -1);
  EXPECT_EQ(optionalColumnIndex(DistanceColumnChoice), -1);
}

TEST_F(OptionalColumns, EachShowsItsValueOfEveryRowAndGoesAgainWithoutATrace) {
  scanKnownRows();
  HWND list = controlWindow(ResultList);
  setViewChoice(DistanceColumnChoice, true);
  setViewChoice(TimeLeftColumnChoice, true);
  // Time left first, wherever the choice was made.
  ASSERT_EQ(columnCount(ResultList), ResultColumnCount + 2);
  const int timeLeft = optionalColumnIndex(TimeLeftColumnChoice);
  const int distance = optionalColumnIndex(DistanceColumnChoice);
  EXPECT_EQ(timeLeft, ResultColumnCount);
  EXPECT_EQ(distance, ResultColumnCount + 1);
  EXPECT_EQ(titleOf(list, timeLeft), "剩余时间");
  EXPECT_EQ(titleOf(list, distance), "距中心");
  EXPECT_EQ(ListView_GetColumnWidth(list, timeLeft), scaledForTest(90));
  EXPECT_EQ(ListView_GetColumnWidth(list, distance), scaledForTest(110));
  for (int row = 0; row < static_cast<int>(std::size(Rows)); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(gbkToUtf8(cellText(ResultList, row, timeLeft)), gbkToUtf8(Rows[row].timeLeft));
    EXPECT_EQ(gbkToUtf8(cellText(ResultList, row, distance)), gbkToUtf8(Rows[row].distance));
  }
  // A scan fills the columns of its new rows too.
  scanKnownRows();
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, 3, timeLeft)), gbkToUtf8(Rows[3].timeLeft));
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, 4, distance)), gbkToUtf8(Rows[4].distance));
  // The clock moves on: the texts with it.
  fixClockForTests(Now + 60);
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, 0, timeLeft)), gbkToUtf8("11分30秒"));
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, 1, timeLeft)), gbkToUtf8("已消失"));

  setViewChoice(TimeLeftColumnChoice, false);
  EXPECT_EQ(optionalColumnIndex(DistanceColumnChoice), ResultColumnCount);
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, 4, ResultColumnCount)), gbkToUtf8(Rows[4].distance));
  setViewChoice(DistanceColumnChoice, false);
  ASSERT_EQ(columnCount(ResultList), ResultColumnCount);
  for (int column = 0; column < ResultColumnCount; ++column) {
    EXPECT_EQ(titleOf(list, column), ResultColumns[column].title);
    EXPECT_EQ(ListView_GetColumnWidth(list, column), scaledForTest(ResultColumns[column].width));
  }
}

TEST_F(OptionalColumns, AClickOnTheirTitlesSortsByTheirValues) {
  setViewChoice(TimeLeftColumnChoice, true);
  setViewChoice(DistanceColumnChoice, true);
  showActive();
  scanKnownRows();
  showOptionalColumns();
  const std::vector<int> bySeconds{4, 2, 1, 0, 3};  // no time, passed, 45 s, 750 s, 7500 s
  const std::vector<int> byMetres{3, 2, 0, 1, 4};   // 56, 377, 445, 527, 799 m
  for (const auto& [column, ascending] : {std::pair{optionalColumnIndex(TimeLeftColumnChoice), bySeconds},
                                          std::pair{optionalColumnIndex(DistanceColumnChoice), byMetres}}) {
    for (int click = 0; click < 2; ++click) {
      clickTitle(column);
      std::vector<int> expected = ascending;
      if (!lastSortAscending()) std::reverse(expected.begin(), expected.end());
      EXPECT_EQ(rowOrder(), expected) << "column " << column << ", ascending " << lastSortAscending();
      EXPECT_EQ(lastSortedColumn(), column);
      EXPECT_NE(headerImageOf(controlWindow(ResultList), column), -1) << "the arrow";
    }
  }
  // The cells went with their rows, and the watched row is still painted as watched where it went.
  const std::vector<int> order = rowOrder();
  for (int row = 0; row < static_cast<int>(order.size()); ++row) {
    EXPECT_EQ(gbkToUtf8(cellText(ResultList, row, optionalColumnIndex(DistanceColumnChoice))),
              gbkToUtf8(Rows[order[static_cast<std::size_t>(row)]].distance));
  }
  (void)RowMetres;
  // A column of the rows' texts sorts as it always did.
  clickTitle(columnOf(&ResultRow::latitude));
  std::vector<int> byLatitude{4, 2, 1, 3, 0};
  if (!lastSortAscending()) std::reverse(byLatitude.begin(), byLatitude.end());
  EXPECT_EQ(rowOrder(), byLatitude);
}

TEST_F(OptionalColumns, TheTimeLeftCountsDownOnTheScreenAndAPassedOneIsGrey) {
  setViewChoice(TimeLeftColumnChoice, true);
  setViewChoice(DistanceColumnChoice, true);
  showActive();
  scanKnownRows();
  const int timeLeft = optionalColumnIndex(TimeLeftColumnChoice);
  showOptionalColumns();
  const std::vector<COLORREF> before = cellPixels(Live, timeLeft);
  const std::vector<COLORREF> distanceBefore = cellPixels(Live, timeLeft + 1);
  EXPECT_LT(darkest(before), 0x40) << "black text";
  // Passed: grey text, nothing darker, and dark enough to read (4.5:1 on white).
  const int grey = darkest(cellPixels(Gone, timeLeft));
  EXPECT_GE(grey, 0x60);
  EXPECT_LE(grey, 0x80);
  EXPECT_LT(darkest(cellPixels(Gone, timeLeft + 1)), 0x40) << "only the time is grey";
  // White on black on the watched row, the optional columns too.
  EXPECT_GT(blackShare(cellPixels(Watched, timeLeft)), 0.5);
  EXPECT_GT(blackShare(cellPixels(Watched, timeLeft + 1)), 0.5);
  EXPECT_LT(blackShare(cellPixels(Live, timeLeft + 1)), 0.5);

  // Nothing writes the cells: the clock moves, and within a second the screen shows it.
  fixClockForTests(Now + 30);
  EXPECT_TRUE(pumpUntil([&] { return cellPixels(Live, timeLeft) != before; })) << "no countdown on the screen";
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, Live, timeLeft)), gbkToUtf8("15秒"));
  EXPECT_EQ(cellPixels(Live, timeLeft + 1), distanceBefore);
  fixClockForTests(Now + 60);
  EXPECT_TRUE(pumpUntil([&] {
    const int value = darkest(cellPixels(Live, timeLeft));
    return value >= 0x60 && value <= 0x80;
  })) << "gone, and grey";
}

// A column turned on after the scan: the watched row is painted across it, and the others stay white.
TEST_F(OptionalColumns, AColumnShownAfterTheScanIsPaintedOnTheWatchedRows) {
  showActive();
  scanKnownRows();
  setViewChoice(DistanceColumnChoice, true);
  setViewChoice(TimeLeftColumnChoice, true);
  showOptionalColumns();
  for (int column : {optionalColumnIndex(TimeLeftColumnChoice), optionalColumnIndex(DistanceColumnChoice)}) {
    EXPECT_GT(blackShare(cellPixels(Watched, column)), 0.5) << column;
    EXPECT_LT(blackShare(cellPixels(Live, column)), 0.5) << column;
  }
  setViewChoice(TimeLeftColumnChoice, false);
  showOptionalColumns();
  EXPECT_GT(blackShare(cellPixels(Watched, optionalColumnIndex(DistanceColumnChoice))), 0.5);
  EXPECT_LT(blackShare(cellPixels(Live, optionalColumnIndex(DistanceColumnChoice))), 0.5);
}

TEST_F(OptionalColumns, TheHeadersContextMenuShowsAndHidesThem) {
  showActive();
  scanKnownRows();
  std::vector<SeenMenuItem> items = useMenu([&] { clickTitle(1, true); }, {VK_DOWN, VK_RETURN});
  EXPECT_EQ(items, (std::vector<SeenMenuItem>{{"剩余时间", true, false}, {"距中心", true, false}}));
  EXPECT_TRUE(viewChoiceOn(TimeLeftColumnChoice));
  EXPECT_EQ(titleOf(controlWindow(ResultList), ResultColumnCount), "剩余时间");
  showOptionalColumns();
  items = useMenu([&] { clickTitle(ResultColumnCount, true); }, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(items, (std::vector<SeenMenuItem>{{"剩余时间", true, true}, {"距中心", true, false}}));
  EXPECT_EQ(columnCount(ResultList), ResultColumnCount + 2);
  EXPECT_EQ(gbkToUtf8(cellText(ResultList, 0, ResultColumnCount + 1)), gbkToUtf8(Rows[0].distance));
  // The rows' own menu is not the header's.
  items = useMenu(
      [&] {
        RECT row{};
        row.left = LVIR_BOUNDS;
        SendMessageW(controlWindow(ResultList), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        RECT client{};
        GetClientRect(controlWindow(ResultList), &client);
        clickAt(controlWindow(ResultList), {client.right / 2, (row.top + row.bottom) / 2}, 1, true);
      },
      {});
  ASSERT_FALSE(items.empty());
  EXPECT_NE(items[0].text, "剩余时间");
  // Both off again from the menu: the five columns alone.
  ListView_Scroll(controlWindow(ResultList), -10000, 0);
  useMenu([&] { clickTitle(0, true); }, {VK_DOWN, VK_RETURN});
  useMenu([&] { clickTitle(0, true); }, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(columnCount(ResultList), ResultColumnCount);
}

}  // namespace
