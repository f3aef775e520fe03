// The window commands and the highlighting through the real window against the fixture server: the
// arrows and "◎", highlighted rows seen on the screen, a real double click and the clipboard read back
// in both formats, and header clicks that sort and paint the watched rows again.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "app/commands/commandTexts.h"
#include "app/commands/windowCommands.h"
#include "app/radar/radarWindow.h"
#include "app/results/highlightWatchedRows.h"
#include "app/results/resultRowsReader.h"
#include "app/results/rowsChanged.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "listview/cellColourRegistry.h"
#include "listview/cellColours.h"
#include "listview/sortByColumn.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

// Three records at the default centre: 霜角獾 (16) is on the test watch list.
constexpr std::string_view ThreeRecords =
    R"({"records":[{"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"},)"
    R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)"
    R"({"expiration_time":1469283743,"pokemonId":"25","latitude":37.82,"longitude":-122.49,"uid":"c"}]})";

HWND resultList() { return controlWindow(ResultList); }

// The rows that have rules, each with the columns that have one, in rule order.
std::vector<std::pair<int, int>> colouredCells() {
  std::vector<std::pair<int, int>> cells;
  const ListColourRegistry* record = findListRecord(resultList());
  if (!record) return cells;
  for (const CellColourRule& rule : record->rules) {
    EXPECT_EQ(rule.textColour, 0xFFFFFFu);
    EXPECT_EQ(rule.backColour, 0x000000u);
    cells.push_back({rule.row, rule.column});
  }
  return cells;
}

std::vector<std::pair<int, int>> wholeRows(std::initializer_list<int> rows) {
  std::vector<std::pair<int, int>> cells;
  for (int row : rows) {
    for (int column = 0; column < 5; ++column) cells.push_back({row, column});
  }
  return cells;
}

int rowOf(std::string_view name) {
  for (int row = 0; row < rowCount(ResultList); ++row) {
    if (cellText(ResultList, row, 1) == name) return row;
  }
  return -1;
}

using WindowCommands = MainWindowTest;

TEST_F(WindowCommands, ArrowsStepFromTheLastScannedCentreAndScan) {
  struct Arrow {
    FormName button;
    FormName box;
    const char* text;
    const char* path;
  };
  const Arrow arrows[] = {
      {UpButton, LatitudeEdit, "37.827976", "/map/data/37.827976/-122.475876"},
      {DownButton, LatitudeEdit, "37.787976", "/map/data/37.787976/-122.475876"},
      {LeftButton, LongitudeEdit, "-122.455876", "/map/data/37.807976/-122.455876"},
      {RightButton, LongitudeEdit, "-122.495876", "/map/data/37.807976/-122.495876"},
  };
  for (const Arrow& arrow : arrows) {
    SCOPED_TRACE(gbkToUtf8(arrow.button.text()));
    scan("37.807976", "-122.475876");
    press(arrow.button);
    EXPECT_EQ(controlText(arrow.box), arrow.text);
    EXPECT_EQ(lastRequestPath(), arrow.path);
    for (const FormName& button : ScanControls) EXPECT_TRUE(controlEnabled(button));
  }
}

TEST_F(WindowCommands, FiveStepsUpEndOnTheRoundText) {
  scan("37.807976", "-122.475876");
  for (int click = 0; click < 5; ++click) press(UpButton);
  EXPECT_EQ(controlText(LatitudeEdit), "37.907976");
  EXPECT_EQ(lastRequestPath(), "/map/data/37.907976/-122.475876");
}

TEST_F(WindowCommands, AnArrowKeepsATypedLongitude) {
  scan("37.807976", "-122.475876");
  setControlText(LatitudeEdit, "12");  // typed, but the latitude steps from the last scan
  setControlText(LongitudeEdit, "-121.5");
  press(UpButton);
  EXPECT_EQ(controlText(LatitudeEdit), "37.827976");
  EXPECT_EQ(controlText(LongitudeEdit), "-121.5");
  EXPECT_EQ(lastRequestPath(), "/map/data/37.827976/-121.5");
  EXPECT_DOUBLE_EQ(ScanCentre.longitude, -121.5);
}

TEST_F(WindowCommands, NearZeroTheStepIsWrittenInExponentForm) {
  scan("-0.01999", "0.02");
  press(UpButton);
  EXPECT_EQ(controlText(LatitudeEdit), "1e-005");
  press(RightButton);
  EXPECT_EQ(controlText(LongitudeEdit), "0");
}

TEST_F(WindowCommands, TheCentreButtonWritesTheDefaultCentreAndScans) {
  writeReply("37.807976", ThreeRecords);
  scan("abc", "xyz");
  EXPECT_EQ(rowCount(ResultList), 0);
  press(CentreButton);
  EXPECT_EQ(controlText(LatitudeEdit), "37.807976");
  EXPECT_EQ(controlText(LongitudeEdit), "-122.475876");
  EXPECT_EQ(lastRequestPath(), "/map/data/37.807976/-122.475876");
  EXPECT_EQ(rowCount(ResultList), 3);
}

TEST_F(WindowCommands, AScanPaintsTheWatchedRowsWhiteOnBlackOnTheScreen) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  ASSERT_EQ(rowCount(ResultList), 3);
  ASSERT_EQ(rowOf("霜角獾"), 1);
  EXPECT_EQ(colouredCells(), wholeRows({1}));

  ShowWindow(window_, SW_SHOWNOACTIVATE);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  UpdateWindow(resultList());
  pumpMessages();
  HDC screen = GetDC(nullptr);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      RECT cell{};
      cell.top = column;
      cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
      SendMessageW(resultList(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
      InflateRect(&cell, -1, -1);
      POINT origin{cell.left, cell.top};
      ClientToScreen(resultList(), &origin);
      int back = 0, text = 0, all = 0;
      const COLORREF backColour = row == 1 ? 0x000000 : 0xFFFFFF;
      for (int y = 0; y < cell.bottom - cell.top; ++y) {
        for (int x = 0; x < cell.right - cell.left; ++x) {
          const COLORREF pixel = GetPixel(screen, origin.x + x, origin.y + y);
          ++all;
          if (pixel == backColour) {
            ++back;
          } else if ((row == 1) == ((pixel & 0xFF) > 0xA0)) {
            ++text;  // light text on black, dark text on white
          }
        }
      }
      EXPECT_GT(back * 2, all);
      EXPECT_GT(text, 0);
    }
  }
  ReleaseDC(nullptr, screen);
}

struct HighlightCase {
  const char* what;
  const char* watch;
  std::vector<const char*> names;
  std::vector<int> painted;
};

TEST_F(WindowCommands, WatchedRowsAreThoseWhoseNameOccursInTheWatchText) {
  const HighlightCase cases[] = {
      {"empty watch list", "", {"霜角獾", "云纹貂"}, {}},
      {"one name a line", "霜角獾\r\n云纹貂\r\n", {"霜角獾", "墨羽蚌", "云纹貂"}, {0, 2}},
      {"inside a longer word", "我的霜角獾们", {"云纹貂", "霜角獾"}, {1}},
      {"case of ASCII letters counts", "Pika", {"pika", "Pika", "PIKA"}, {1}},
      {"not on a second byte", "\xB0\x41", {"A", "\xB0\x41"}, {1}},
      {"an empty name is found in any text", "x", {"", "y"}, {0}},
      {"an empty name in an empty text is not", "", {""}, {}},
      // One answer per name and pass: every row of a name gets it, wherever the rows stand.
      {"a name on several rows", "云纹貂", {"云纹貂", "霜角獾", "云纹貂", "", "霜角獾", "", "云纹貂"}, {0, 2, 3, 5, 6}},
  };
  for (const HighlightCase& c : cases) {
    SCOPED_TRACE(c.what);
    deleteAllRows(ResultList);
    clearCellColours(resultList());
    for (const char* name : c.names) {
      const int row = appendRow(ResultList);
      setCellText(ResultList, row, 0, "1");
      setCellText(ResultList, row, 1, name);
    }
    setControlText(WatchListEdit, c.watch);
    highlightWatchedRows(readResultRows({}));
    std::vector<std::pair<int, int>> expected;
    for (int row : c.painted) {
      for (int column = 0; column < 5; ++column) expected.push_back({row, column});
    }
    EXPECT_EQ(colouredCells(), expected);
  }
  // An empty list paints nothing.
  deleteAllRows(ResultList);
  clearCellColours(resultList());
  setControlText(WatchListEdit, "x");
  highlightWatchedRows(readResultRows({}));
  EXPECT_TRUE(colouredCells().empty());
}

std::vector<bool> watchedOf(const ResultRows& rows) {
  std::vector<bool> watched;
  for (const ResultRowReading& row : rows.rows) watched.push_back(row.watched);
  return watched;
}

// Readers in the places of the radar and of watch mode: the first edits the watch text while it is
// told, the second records what it is handed.
std::vector<bool> WatchedSeenLast;
void editTheWatchText(const ResultRows&, const RowsChange&) { setControlText(WatchListEdit, "霜角獾"); }
void recordTheWatchedRows(const ResultRows& rows, const RowsChange&) { WatchedSeenLast = watchedOf(rows); }

TEST_F(WindowCommands, OneChangeOfTheRowsIsOneReadingForEveryReaderAndTheNextChangeReadsAnew) {
  deleteAllRows(ResultList);
  clearCellColours(resultList());
  for (const char* name : {"霜角獾", "云纹貂"}) {
    const int row = appendRow(ResultList);
    setCellText(ResultList, row, 1, name);
  }
  setControlText(WatchListEdit, "云纹貂");
  const std::vector<bool> second = {false, true}, first = {true, false};
  EXPECT_EQ(watchedOf(readResultRows({})), second);
  subscribeToRows(RowsReader::Radar, {.rowsChanged = editTheWatchText});
  subscribeToRows(RowsReader::WatchMode, {.rowsChanged = recordTheWatchedRows});
  rowsChanged({});
  EXPECT_EQ(WatchedSeenLast, second);  // the reading of the change, not of the edited text
  EXPECT_EQ(colouredCells(), wholeRows({1}));
  clearCellColours(resultList());
  rowsChanged({});
  EXPECT_EQ(WatchedSeenLast, first);  // the next change: the list and the text are read again
  EXPECT_EQ(colouredCells(), wholeRows({0}));
  // The readers of the program again (watch mode subscribes when it starts).
  subscribeToRows(RowsReader::Radar, {.rowsChanged = radarRowsChanged});
  subscribeToRows(RowsReader::WatchMode, {});
}

// A reader in watch mode's place that keeps the whole reading it is handed.
ResultRows HandedLast;
void keepTheReading(const ResultRows& rows, const RowsChange&) { HandedLast = rows; }

TEST_F(WindowCommands, AScanHandsOnTheRowsAsReadingTheListWouldGiveThem) {
  // The scan hands on the rows as its fill put them in, without reading the cells back: they must be
  // what a reading of the list gives, cell for cell, with the same numbers, moments and marks. The
  // reply has a watched row, an unknown ID (the row that shows the box) and both forms of time.
  writeReply("handed",
             R"({"records":[{"expiration_time":1469283683,"pokemonId":"1","latitude":37.81,"longitude":-122.48,"uid":"b"},)"
             R"({"expiration_time":1469283623000,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)"
             R"({"expiration_time":1469283743,"pokemonId":"999","latitude":37.82,"longitude":-122.49,"uid":"c"}]})");
  subscribeToRows(RowsReader::WatchMode, {.rowsChanged = keepTheReading});
  scan("handed");
  subscribeToRows(RowsReader::WatchMode, {});
  ASSERT_EQ(rowCount(ResultList), 3);
  const ResultRows read = readResultRows(HandedLast.centre);
  ASSERT_EQ(HandedLast.rows.size(), read.rows.size());
  for (std::size_t row = 0; row < read.rows.size(); ++row) {
    const ResultRowReading& handed = HandedLast.rows[row];
    const ResultRowReading& expected = read.rows[row];
    for (int column = 0; column < ResultColumnCount; ++column) {
      EXPECT_EQ(handed.cells.*ResultColumns[column].field, expected.cells.*ResultColumns[column].field)
          << row << "," << column;
    }
    EXPECT_EQ(handed.position.latitude, expected.position.latitude) << row;
    EXPECT_EQ(handed.position.longitude, expected.position.longitude) << row;
    EXPECT_EQ(handed.disappears.reading, expected.disappears.reading) << row;
    EXPECT_EQ(handed.disappears.form, expected.disappears.form) << row;
    EXPECT_EQ(handed.watched, expected.watched) << row;
  }
  EXPECT_EQ(watchedOf(HandedLast), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(messages_.size(), 1u) << "the unknown ID's box";
  messages_.clear();
}

TEST_F(WindowCommands, AHeaderClickSortsAndPaintsTheWatchedRowsAtTheirNewPlaces) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  ASSERT_EQ(colouredCells(), wholeRows({1}));

  // Column 0 sorts the IDs as numbers: 1, 16, 25 or 25, 16, 1; 霜角獾 (16) stays in the middle.
  onResultHeaderClicked(0);
  const std::vector<std::string> ids = {cellText(ResultList, 0, 0), cellText(ResultList, 1, 0),
                                        cellText(ResultList, 2, 0)};
  EXPECT_EQ(ids, lastSortAscending() ? (std::vector<std::string>{"1", "16", "25"})
                                     : (std::vector<std::string>{"25", "16", "1"}));
  EXPECT_EQ(colouredCells(), wholeRows({rowOf("霜角獾")}));

  // The watch list is edited, then a header click paints by the new text.
  setControlText(WatchListEdit, "云纹鹬 and 云纹貂");
  onResultHeaderClicked(1);
  const int first = rowOf("云纹貂"), second = rowOf("云纹鹬");
  EXPECT_EQ(colouredCells(), wholeRows({std::min(first, second), std::max(first, second)}));
}

TEST_F(WindowCommands, TheDirectionAndTheArrowCarryOverAcrossScans) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  onResultHeaderClicked(2);
  const bool ascending = lastSortAscending();
  const int image = headerImageOf(resultList(), 2);
  // A new scan refills the list; the next click on the same column goes on from where the last left off.
  scan("37.807976");
  EXPECT_EQ(lastSortedColumn(), 2);
  onResultHeaderClicked(2);
  EXPECT_NE(lastSortAscending(), ascending);
  EXPECT_EQ(headerImageOf(resultList(), 2), image == 0 ? 1 : 0);
  EXPECT_EQ(colouredCells(), wholeRows({rowOf("霜角獾")}));
}

TEST_F(WindowCommands, ARealClickOnTheTimeHeaderSortsByTimeAndFitsTheColumns) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  HWND header = ListView_GetHeader(resultList());
  RECT item{};
  SendMessageW(header, HDM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&item));
  const bool wasAscending = lastSortAscending();
  clickAt(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 1);
  ASSERT_TRUE(pumpUntil([&] { return lastSortAscending() != wasAscending; }));
  const std::vector<std::string> names = {cellText(ResultList, 0, 1), cellText(ResultList, 1, 1),
                                          cellText(ResultList, 2, 1)};
  // The disappear times run 霜角獾, 云纹貂, 云纹鹬.
  EXPECT_EQ(names, lastSortAscending() ? (std::vector<std::string>{"霜角獾", "云纹貂", "云纹鹬"})
                                       : (std::vector<std::string>{"云纹鹬", "云纹貂", "霜角獾"}));
  EXPECT_EQ(colouredCells(), wholeRows({rowOf("霜角獾")}));
  EXPECT_EQ(lastSortedColumn(), 4);
  // Every column was fitted to its contents and title: none keeps its width from the layout.
  for (int column = 0; column < 5; ++column) {
    const int width = static_cast<int>(SendMessageW(resultList(), LVM_GETCOLUMNWIDTH, column, 0));
    EXPECT_NE(width, column == 0 ? 50 : column == 1 ? 100 : 120) << column;
  }
}

TEST_F(WindowCommands, AHeaderClickOnAnEmptyListStillClearsSortsAndHighlights) {
  scan("nothing");
  ASSERT_EQ(rowCount(ResultList), 0);
  const bool wasAscending = lastSortAscending();
  const int lastColumn = lastSortedColumn();
  onResultHeaderClicked(2);
  EXPECT_NE(lastSortAscending(), wasAscending);
  EXPECT_EQ(lastSortedColumn(), lastColumn);
  EXPECT_TRUE(colouredCells().empty());
}

TEST_F(WindowCommands, ARealDoubleClickCopiesTheShareMessageOfTheRowInBothFormats) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  emptyClipboard();
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(resultList(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  clickAt(resultList(), {row.left + 20, (row.top + row.bottom) / 2}, 2);
  ASSERT_TRUE(pumpUntil([&] { return !messages_.empty(); }));

  const std::string message =
      "发现霜角獾，坐标（纬度,经度）：37.8,-122.47，消失时间：" + onThisClock("2016-7-23 22:20:23");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, message + "，以上消息复制成功，赶快粘贴分享给小伙伴吧");
  EXPECT_EQ(messages_[0].style & 0xFF, 0u);  // MB_OK, no icon
  EXPECT_EQ(clipboardText(), message);
  EXPECT_EQ(clipboardUnicodeText(), toWide(message));
  EXPECT_EQ(GetClipboardOwner(), window_);
}

TEST_F(WindowCommands, ARealDoubleClickOnTheEmptyPartCopiesTheFixedPartsAlone) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  emptyClipboard();
  RECT client{};
  GetClientRect(resultList(), &client);
  clickAt(resultList(), {client.right / 2, client.bottom - 20}, 2);
  ASSERT_TRUE(pumpUntil([&] { return !messages_.empty(); }));
  EXPECT_EQ(selectedRow(ResultList), -1);
  const std::string message = "发现，坐标（纬度,经度）：,，消失时间：";
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, message + "，以上消息复制成功，赶快粘贴分享给小伙伴吧");
  EXPECT_EQ(clipboardText(), message);
  EXPECT_EQ(clipboardUnicodeText(), toWide(message));
}

// Holds the clipboard open from another thread until told to let go.
struct ClipboardHolder {
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  static DWORD WINAPI hold(LPVOID self) {
    auto& holder = *static_cast<ClipboardHolder*>(self);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const BOOL open = OpenClipboard(owner);
    SetEvent(holder.opened);
    WaitForSingleObject(holder.release, 10000);
    if (open) CloseClipboard();
    DestroyWindow(owner);
    return 0;
  }
};

TEST_F(WindowCommands, WhenNothingCanBeStoredTheBoxSaysSo) {
  writeReply("37.807976", ThreeRecords);
  scan("37.807976");
  SendMessageW(resultList(), LVM_ENSUREVISIBLE, 0, FALSE);
  LVITEMW select{};
  select.stateMask = select.state = LVIS_SELECTED;
  SendMessageW(resultList(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
  ClipboardHolder holder;
  HANDLE thread = CreateThread(nullptr, 0, ClipboardHolder::hold, &holder, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(holder.opened, 10000);
  onResultDoubleClicked();
  SetEvent(holder.release);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  CloseHandle(holder.opened);
  CloseHandle(holder.release);

  const std::string message = shareMessage({"云纹貂", "37.81", "-122.48", onThisClock("2016-7-23 22:21:23")});
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, notCopiedMessageText(message));
}

}  // namespace
