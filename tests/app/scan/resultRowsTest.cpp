// fillResultRows over replies of every record form: which records become rows, the cells in order,
// the status line, and the boxes of the name lookup.
#include <algorithm>
#include <atomic>
#include <thread>

#include <windows.h>

#include <commctrl.h>

#include "app/export/exportFormat.h"
#include "app/export/exportRow.h"
#include "app/scan/fillResultRows.h"
#include "app/scan/replyRows.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "listview/redrawSuspended.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

namespace {

using Cells = std::vector<std::string>;

struct RecordCase {
  const char* what;
  std::string reply;
  std::vector<Cells> rows;
};

std::string utf8(const Cells& cells) {
  std::string text;
  for (const auto& cell : cells) {
    text.push_back('[');
    text.append(gbkToUtf8(cell));
    text.push_back(']');
  }
  return text;
}

// A row's texts in column order.
Cells cellsOf(const ResultRow& row) {
  const auto cells = cellsInColumnOrder(ResultRow(row));
  return Cells(cells.begin(), cells.end());
}

using ResultRows = MainWindowTest;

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
    deleteAllRows(ResultList);
    messages_.clear();
    const int added = fillResultRows(c.reply);
    ASSERT_EQ(added, static_cast<int>(c.rows.size()));
    ASSERT_EQ(rowCount(ResultList), added);
    for (int k = 0; k < added; ++k) EXPECT_EQ(utf8(row(k)), utf8(c.rows[k])) << "row " << k;
    // No name of the test's creature file is its own ID: a row that shows its ID as its name is one
    // whose ID the file does not name, which the status line counts.
    const auto unknown =
        std::count_if(c.rows.begin(), c.rows.end(), [](const Cells& cells) { return cells[1] == cells[0]; });
    EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)),
              gbkToUtf8(added ? scanFinishedText(added) + unknownIdsText(static_cast<int>(unknown))
                              : std::string(NoCreaturesText)));
  }
}

TEST_F(ResultRows, UnknownIdsShowThemselvesAfterOneBoxAndAreCounted) {
  deleteAllRows(ResultList);
  const std::string reply = R"([{"expiration_time":1469283623,"pokemonId":"99","latitude":1,"longitude":2,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"16","latitude":3,"longitude":4,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"abc","latitude":5,"longitude":6,"u":0}])";
  EXPECT_EQ(fillResultRows(reply), 3);
  EXPECT_EQ(cellText(ResultList, 0, 1), "99");
  EXPECT_EQ(cellText(ResultList, 1, 1), "霜角獾");
  EXPECT_EQ(cellText(ResultList, 2, 1), "abc");
  // The box for the first unknown ID of the fill only; the status line counts both.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "查询无此变量");
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3) + unknownIdsText(2)));
}

TEST_F(ResultRows, ACreatureFileSavedAsUtf8OrUtf16GivesItsNames) {
  const std::u16string_view lines = u"1----云纹貂\r\n16----霜角獾\r\n25----云纹鹬\r\n";
  const std::string utf8 = reinterpret_cast<const char*>(u8"1----云纹貂\r\n16----霜角獾\r\n25----云纹鹬\r\n");
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (const char16_t unit : lines) {
    utf16le += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    utf16be += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  }
  const std::string reply = R"([{"expiration_time":1469283623,"pokemonId":"16","latitude":1,"longitude":2,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"25","latitude":3,"longitude":4,"u":0}])";
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8 with the mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-8 without the mark", utf8},
      {"UTF-16 LE with the mark", utf16le},
      {"UTF-16 BE with the mark", utf16be},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    writeProgramFile("精灵数据.txt", bytes);
    deleteAllRows(ResultList);
    ASSERT_EQ(fillResultRows(reply), 2);
    EXPECT_EQ(gbkToUtf8(cellText(ResultList, 0, 1)), gbkToUtf8("霜角獾"));
    EXPECT_EQ(gbkToUtf8(cellText(ResultList, 1, 1)), gbkToUtf8("云纹鹬"));
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ResultRows, TheListIsNotRedrawnWhileSuspendedAndRepaintedOnceAfter) {
  HWND list = controlWindow(ResultList);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  RECT pending;
  {
    const RedrawSuspended outer(list);
    {
      const RedrawSuspended inner(list);  // a sort inside a fill
      EXPECT_TRUE(redrawSuspended(list));
      appendRow(ResultList);
      setCellText(ResultList, 0, 0, "16");
      EXPECT_FALSE(GetUpdateRect(list, &pending, FALSE));  // nothing asked to be painted
    }
    EXPECT_TRUE(redrawSuspended(list));  // the outer one still holds it
    appendRow(ResultList);
    EXPECT_FALSE(GetUpdateRect(list, &pending, FALSE));
  }
  EXPECT_FALSE(redrawSuspended(list));
  EXPECT_TRUE(GetUpdateRect(list, &pending, FALSE));  // the one repaint, of the whole list
  UpdateWindow(list);
  EXPECT_FALSE(GetUpdateRect(list, &pending, FALSE));
  EXPECT_EQ(rowCount(ResultList), 2);
  EXPECT_EQ(cellText(ResultList, 0, 0), "16");

  const RedrawSuspended none(nullptr);  // accepted and left alone
  EXPECT_FALSE(redrawSuspended(nullptr));
}

TEST_F(ResultRows, ALongFillAnswersSentMessagesAndKeepsItsRows) {
  // 60,000 records: long enough that a fill which never looked at its queue would answer nothing
  // before its end (20,000 once took a second; since the fill got faster they take less than the
  // 300 ms that the test needs to tell anything).
  constexpr int Records = 60000;
  std::string reply;
  for (int k = 0; k < Records; ++k) {
    reply.append(R"({"expiration_time":1469283623,"pokemonId":")").append(k % 2 ? "16" : "25");
    reply.append(R"(","latitude":)").append(std::to_string(k)).append(R"(,"longitude":0,"u":0},)");
  }
  std::atomic<bool> filling{true};
  std::atomic<ULONGLONG> firstAnswer{0};
  std::thread asker([&] {
    while (filling && firstAnswer == 0) {
      DWORD_PTR result = 0;
      if (SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) firstAnswer = GetTickCount64();
    }
  });
  Sleep(50);  // the asker waits in its first call
  const ULONGLONG started = GetTickCount64();
  EXPECT_EQ(fillResultRows(reply), Records);
  const ULONGLONG ended = GetTickCount64();
  filling = false;
  pumpMessages();  // the asker's call, if it is still waiting
  asker.join();
  ASSERT_GT(ended - started, 300u) << "the fill was too quick to tell anything";
  EXPECT_NE(firstAnswer.load(), 0u);
  EXPECT_LT(firstAnswer.load(), ended) << "no sent message was answered during the fill";
  ASSERT_EQ(rowCount(ResultList), Records);
  for (const int k : {0, 1, 9999, 19999, Records - 1}) {
    EXPECT_EQ(cellText(ResultList, k, 1), k % 2 ? "霜角獾" : "云纹鹬") << k;
    EXPECT_EQ(cellText(ResultList, k, 2), std::to_string(k)) << k;
  }
  EXPECT_FALSE(redrawSuspended(controlWindow(ResultList)));
  EXPECT_TRUE(messages_.empty());
}

// Pixels of row `row` of the list on screen that are not the white background (its text).
int inkedPixelsOfRow(HWND list, int row) {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) return -1;
  HDC dc = GetDC(list);
  int inked = 0;
  for (int y = bounds.top; y < bounds.bottom; ++y)
    for (int x = bounds.left; x < std::min<LONG>(bounds.right, 200); ++x)
      if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
  ReleaseDC(list, dc);
  return inked;
}

TEST_F(ResultRows, TheBoxOfAnUnknownIdStandsBeforeTheRowsSoFar) {
  HWND list = controlWindow(ResultList);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  struct Seen {
    int rows;
    std::string id, name;
    int inkedFirstRow, inkedThisRow;
  };
  std::vector<Seen> seen;
  setMessageAnswerer([&](std::string_view text, unsigned style) {
    messages_.push_back({std::string(text), style});
    const int rows = rowCount(ResultList);
    seen.push_back({rows, cellText(ResultList, rows - 1, 0), cellText(ResultList, rows - 1, 1),
                    inkedPixelsOfRow(list, 0), inkedPixelsOfRow(list, rows - 1)});
    return IDOK;
  });
  const std::string reply = R"([{"expiration_time":1469283623,"pokemonId":"16","latitude":1,"longitude":2,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"99","latitude":3,"longitude":4,"u":0},)"
                            R"({"expiration_time":1469283623,"pokemonId":"25","latitude":5,"longitude":6,"u":0}])";
  ASSERT_EQ(fillResultRows(reply), 3);
  ASSERT_EQ(seen.size(), 1u);
  // As when the cells were written one by one: the row stands with its ID and no name yet, and the
  // list shows it with the rows before it.
  EXPECT_EQ(seen[0].rows, 2);
  EXPECT_EQ(seen[0].id, "99");
  EXPECT_EQ(seen[0].name, "");
  EXPECT_GT(seen[0].inkedFirstRow, 0) << "the rows so far are not painted behind the box";
  EXPECT_GT(seen[0].inkedThisRow, 0);
  EXPECT_EQ(row(1), (std::vector<std::string>{"99", "99", "3", "4", onThisClock("2016-7-23 22:20:23")}));
  EXPECT_FALSE(redrawSuspended(list));
}

// The rows of a reply read without the list (the command line's scan) are the rows the fill puts in the
// list, cell for cell with the same readings, over a large reply that mixes every form: seconds and
// milliseconds, known and unknown IDs, keys in capitals, a record without its ID merging into the
// next, a space after a colon, GBK text in a value; and the file saved from each is the same.
TEST_F(ResultRows, TheRowsReadWithoutTheListAreTheListsOwn) {
  const char* const records[] = {
      R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"u":0},)",
      R"({"expiration_time":1469283623123,"pokemonId":"25","latitude":37.81,"longitude":-122.48,"u":0},)",
      R"({"EXPIRATION_TIME":1469283699,"POKEMONID":"7","Latitude":1,"LONGITUDE":2,"u":0},)",
      R"({"expiration_time":1469283623,"pokemonId":"999","latitude":3,"longitude":4,"u":0},)",
      R"({"expiration_time":1469283623,"latitude":5,"longitude":6,"u":0},)",
      R"({"expiration_time": 1469283623,"pokemonId":"1","latitude": 37.8,"longitude": -122.47,"u":0},)",
      R"({"expiration_time":"明天","pokemonId":"2","latitude":"北纬37","longitude":-1,"u":"东"},)",
      R"({"expiration_time":-1,"pokemonId":"3","latitude":0,"longitude":0},)",
  };
  std::string reply = "{\"records\":[";
  for (int k = 0; k < 40000; ++k) reply += records[k % std::size(records)];
  reply += "]}";
  setMessageAnswerer([&](std::string_view text, unsigned style) {
    messages_.push_back({std::string(text), style});
    return IDOK;
  });
  std::vector<ResultRowReading> listed;
  const int count = fillResultRows(reply, &listed);
  RecordsRead read = RecordsRead::PatternFailed;
  std::vector<ResultRowReading> unlisted = replyRows(reply, read);
  ASSERT_EQ(read, RecordsRead::Read);
  ASSERT_GT(count, 30000);
  ASSERT_EQ(rowCount(ResultList), count);
  ASSERT_EQ(listed.size(), unlisted.size());
  for (std::size_t k = 0; k < unlisted.size(); ++k) {
    const ResultRowReading& a = listed[k];
    const ResultRowReading& b = unlisted[k];
    ASSERT_EQ(utf8(row(static_cast<int>(k))), utf8(cellsOf(b.cells))) << k;
    ASSERT_EQ(utf8(cellsOf(a.cells)), utf8(cellsOf(b.cells))) << k;
    ASSERT_EQ(a.disappears.form, b.disappears.form) << k;
    ASSERT_EQ(a.disappears.reading, b.disappears.reading) << k;
    ASSERT_EQ(a.position.latitude, b.position.latitude) << k;
    ASSERT_EQ(a.position.longitude, b.position.longitude) << k;
  }
  std::vector<int> all(unlisted.size());
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
  const auto bytes = [&](std::vector<ResultRowReading> rows) {
    markWatchedRows(rows, "霜角獾 云纹鹬");
    return exportFileBytes(
        exportDocumentOf({std::move(rows), {37.8, -122.47}, {}}, all, false, {37.8, -122.47}, 1469283000, 1469283000),
        ExportFormat::Csv);
  };
  EXPECT_EQ(bytes(std::move(listed)), bytes(std::move(unlisted)));
}

TEST_F(ResultRows, ZeroBytesGiveTheZeroText) {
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
  const ULONGLONG started = GetTickCount64();
  EXPECT_EQ(fillResultRows(reply), 0);
  const ULONGLONG took = GetTickCount64() - started;
  RecordProperty("milliseconds", static_cast<int>(took));
  EXPECT_LT(took, 20000u);
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(NoCreaturesText));
  EXPECT_TRUE(messages_.empty());
  // A reply as long as that whose records lie at its end is not cut short by the bound.
  deleteAllRows(ResultList);
  std::string padded(1u << 20, ' ');
  for (int k = 0; k < 3; ++k) {
    padded += R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"},)";
  }
  EXPECT_EQ(fillResultRows(padded), 3);
}

TEST_F(ResultRows, StatusTextCountsInDecimal) {
  std::string reply;
  for (int k = 0; k < 12; ++k) {
    reply.append(R"({"expiration_time":1469283623,"pokemonId":"1","latitude":)");
    reply.append(std::to_string(k));
    reply.append(R"(,"longitude":0,"u":0})");
  }
  EXPECT_EQ(fillResultRows(reply), 12);
  EXPECT_EQ(cellText(ResultList, 11, 2), "11");
  EXPECT_EQ(
      controlText(StatusLabel),
      "扫描结束，共扫描到12个精灵，赶紧看看有没有自己喜欢的精灵吧，单击表头可以排序，双击可以喜行可以复制精灵坐标哦~");
}

}  // namespace
