// The window at the DPI the tests run at (96 and 144, each also in a prefix of its own whose message
// font has Chinese characters): every control inside the client area, and every text inside its
// control, measured in the control's own font; and a change of DPI lays the window out again.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/watch/watchTexts.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

constexpr FormName AllControls[] = {LatitudeLabel, LatitudeEdit,  LongitudeLabel, LongitudeEdit, ScanButton,
                                    StatusLabel,   NavigationBox, UpButton,       LeftButton,    CentreButton,
                                    RightButton,   DownButton,    WatchListLabel, WatchListEdit, ResultList};

constexpr std::string_view FourRecords =
    R"({"records":[{"expiration_time":1469283623,"pokemonId":"16","latitude":37.80123456789,"longitude":-122.47123456789,"uid":"a"},)"
    R"({"expiration_time":1469290823,"pokemonId":"1","latitude":-37.81,"longitude":-122.48,"uid":"b"},)"
    R"({"expiration_time":1469326823,"pokemonId":"25","latitude":37.82,"longitude":122.49,"uid":"c"},)"
    R"({"expiration_time":1469283743,"pokemonId":"16","latitude":37.83,"longitude":-122.5,"uid":"d"}]})";

RECT placeInParent(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The size of one line of `text` in the font that `control` draws with.
SIZE textExtent(HWND control, const std::wstring& text) {
  const WindowDc dc(control);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc.get(), old);
  return size;
}

std::wstring windowText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// Asserts that `extent` fits into `room` with `margin` pixels on each side.
void expectFits(SIZE extent, const RECT& room, int margin, const std::string& what) {
  EXPECT_LE(extent.cx + 2 * margin, room.right - room.left) << what << ": the text is cut off at the side";
  EXPECT_LE(extent.cy, room.bottom - room.top) << what << ": the text is cut off at the bottom";
}

// Whether `control`'s font measures Chinese characters as drawn. Without a font that has them (a prefix
// made under a non-Chinese locale records a message font without the Chinese character set) they show
// as boxes, and their extent says nothing about the layout.
bool measuresChinese(HWND control) {
  return textExtent(control, L"纬纬纬纬").cx >= 3 * textExtent(control, L"nnnn").cx / 2;
}

class LayoutFit : public MainWindowTest {
 protected:
  // Every text of the window against the room its control gives it.
  void expectEveryTextFits() {
    if (!measuresChinese(controlWindow(StatusLabel))) {
      // The runs in the prefixes made for this must have Chinese glyphs, else nothing would be checked.
      wchar_t expected[4] = {};
      ASSERT_EQ(GetEnvironmentVariableW(L"VANTELO_EXPECT_CHINESE_FONT", expected, 4), 0u)
          << "the controls' font has no Chinese characters";
      GTEST_SKIP() << "the message font of this prefix has no Chinese characters";
    }
    // The captions stand on one line.
    for (const FormName& name : {LatitudeLabel, LongitudeLabel, WatchListLabel}) {
      HWND label = controlWindow(name);
      RECT room;
      GetClientRect(label, &room);
      expectFits(textExtent(label, windowText(label)), room, 0, gbkToUtf8(name.text()));
    }
    // The status line wraps its long texts, as a left-aligned label does; all its lines must show.
    {
      HWND status = controlWindow(StatusLabel);
      RECT room;
      GetClientRect(status, &room);
      const std::wstring text = windowText(status);
      const WindowDc dc(status);
      HGDIOBJ old = SelectObject(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(status, WM_GETFONT, 0, 0)));
      RECT wrapped{0, 0, room.right, 0};
      DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &wrapped,
                DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
      SelectObject(dc.get(), old);
      EXPECT_LE(wrapped.right, room.right) << "status line: a line is cut off at the side";
      EXPECT_LE(wrapped.bottom, room.bottom) << "status line: its last line is cut off";
    }
    for (const FormName& name : {LatitudeEdit, LongitudeEdit, WatchListEdit}) {
      HWND edit = controlWindow(name);
      RECT room{};
      SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
      // The watch list wraps and scrolls; one line of it must show whole.
      const std::wstring text = name == WatchListEdit ? L"霜角獾" : windowText(edit);
      expectFits(textExtent(edit, text), room, 0, gbkToUtf8(name.text()));
    }
    for (const FormName& name : {ScanButton, UpButton, DownButton, LeftButton, RightButton, CentreButton}) {
      HWND button = controlWindow(name);
      RECT room;
      GetClientRect(button, &room);
      // A push button draws its face inside an edge of two pixels at 96 DPI.
      InflateRect(&room, 0, -scaledForTest(2));
      expectFits(textExtent(button, windowText(button)), room, scaledForTest(2), gbkToUtf8(name.text()));
    }
    HWND list = controlWindow(ResultList);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    for (int column = 0; column < 5; ++column) {
      wchar_t title[64] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT;
      item.pszText = title;
      item.cchTextMax = 64;
      SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
      RECT room{};
      SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&room));
      // The header keeps three edges of room on each side of a title.
      expectFits(textExtent(header, title), room, 3 * GetSystemMetrics(SM_CXEDGE), "title " + std::to_string(column));
    }
    const int rows = rowCount(ResultList);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < 5; ++column) {
        RECT room{};
        room.top = column;
        room.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&room));
        const std::wstring text = toWide(cellText(ResultList, row, column));
        // The list indents a cell's text by a few pixels on each side.
        expectFits(textExtent(list, text), room, scaledForTest(3),
                   "cell " + std::to_string(row) + "," + std::to_string(column) + " " + gbkToUtf8(fromWide(text)));
      }
    }
  }
};

TEST_F(LayoutFit, EveryControlLiesInsideTheClientArea) {
  RECT client;
  GetClientRect(window_, &client);
  for (const FormName& name : AllControls) {
    SCOPED_TRACE(gbkToUtf8(name.text()));
    const RECT place = placeInParent(controlWindow(name));
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.right, client.right);
    EXPECT_LE(place.bottom, client.bottom);
  }
}

TEST_F(LayoutFit, NoTextIsCutOffAtStartUp) { expectEveryTextFits(); }

TEST_F(LayoutFit, NoTextIsCutOffAfterAScan) {
  writeReply("four", FourRecords);
  scan("four");
  ASSERT_EQ(rowCount(ResultList), 4);
  expectEveryTextFits();
}

// The longest status line a scan writes: five-digit counts of rows and of unknown IDs (no creature file).
TEST_F(LayoutFit, NoTextIsCutOffAfterAScanOfUnknownIds) {
  std::string reply = R"({"records":[)";
  for (int record = 0; record < 10000; ++record) {
    if (record > 0) reply += ",";
    reply += R"({"expiration_time":1469283623,"pokemonId":"99999","latitude":1,"longitude":2,"uid":"u"})";
  }
  writeReply("many", reply + "]}");
  removeProgramFile("精灵数据.txt");
  scan("many");
  ASSERT_EQ(rowCount(ResultList), 10000);
  ASSERT_EQ(messages_.size(), 1u);
  expectEveryTextFits();
}

TEST_F(LayoutFit, TheFontFollowsTheDpi) {
  // The message font at the window's DPI: its line grows with the DPI.
  const SIZE line = textExtent(controlWindow(StatusLabel), L"纬度");
  EXPECT_GE(line.cy, scaledForTest(11));
  EXPECT_LE(line.cy, scaledForTest(24));
}

// A move to a monitor of another DPI: the system sends WM_DPICHANGED with the new DPI and a suggested
// outer rectangle; the window takes the rectangle and lays its controls, font and columns out anew.
TEST_F(LayoutFit, ADpiChangeLaysTheWindowOutAgain) {
  HWND list = controlWindow(ResultList);
  const int dpi = expectedDpi();
  const int otherDpi = dpi == 96 ? 144 : 96;
  RECT suggested{10, 20, 10 + MulDiv(670, otherDpi, 96), 20 + MulDiv(522, otherDpi, 96)};
  // A column the user has widened keeps its share.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(scaledForTest(200), 0));
  HFONT fontBefore = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
  LOGFONTW before{};
  GetObjectW(fontBefore, sizeof before, &before);

  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi), reinterpret_cast<LPARAM>(&suggested));

  RECT outer;
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, suggested.left);
  EXPECT_EQ(outer.top, suggested.top);
  EXPECT_EQ(outer.right, suggested.right);
  EXPECT_EQ(outer.bottom, suggested.bottom);
  const RECT box = placeInParent(controlWindow(NavigationBox));
  EXPECT_EQ(box.left, MulDiv(469, otherDpi, 96));
  EXPECT_EQ(box.right - box.left, MulDiv(75, otherDpi, 96));
  const RECT up = placeInParent(controlWindow(UpButton));
  EXPECT_EQ(up.left, MulDiv(469, otherDpi, 96) + MulDiv(27, otherDpi, 96));
  EXPECT_EQ(up.bottom - up.top, MulDiv(20, otherDpi, 96));
  const RECT watchList = placeInParent(controlWindow(WatchListEdit));
  EXPECT_EQ(watchList.bottom, MulDiv(40, otherDpi, 96) + MulDiv(448, otherDpi, 96));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), MulDiv(50, otherDpi, 96));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), MulDiv(200, otherDpi, 96));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0), MulDiv(120, otherDpi, 96));
  LOGFONTW after{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)), sizeof after, &after);
  EXPECT_EQ(std::wstring(after.lfFaceName), std::wstring(before.lfFaceName));
  EXPECT_NEAR(after.lfHeight, MulDiv(before.lfHeight, otherDpi, dpi), 1);
  for (const FormName& name : AllControls) {
    EXPECT_EQ(SendMessageW(controlWindow(name), WM_GETFONT, 0, 0), SendMessageW(list, WM_GETFONT, 0, 0))
        << gbkToUtf8(name.text());
  }

  // And back: the numbers of the start again.
  RECT back{0, 0, 670, 522};
  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(placeInParent(controlWindow(NavigationBox)).left, scaledForTest(469));
  EXPECT_EQ(placeInParent(controlWindow(UpButton)).left, scaledForTest(469) + scaledForTest(27));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), scaledForTest(50));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), scaledForTest(200));
  expectEveryTextFits();
}

// The longest status lines of watch mode's scans: the scan's own text with the state after it, the
// dates of another day in it. (With the note of IDs the creature file lacks the line needs a third
// line, which the label has not: that case is left out.)
TEST_F(LayoutFit, NoTextIsCutOffInTheStatusLineOfAnAutomaticScan) {
  WatchScanState good;
  good.nextScan = {2026, 12, 31, 23, 59, 0};
  good.nextScanToday = false;
  WatchScanState failed;
  failed.failed = true;
  // The longest back-off without a reply; a reply's Retry-After may ask for longer.
  failed.wait = LongestWatchBackOff * MillisecondsPerWatchMinute;
  failed.rowsFrom = CivilTime{2026, 12, 31, 23, 59, 0};
  failed.rowsFromToday = false;
  WatchScanState answered = failed;
  answered.wait = 90 * MillisecondsPerWatchMinute;
  const std::string lines[] = {
      scanFinishedText(10000) + watchScanStateText(good),
      scanFailedText("503 Service Unavailable") + watchScanStateText(answered),
      scanFailedText("711 发送请求失败!", "无法连接服务器，连接被拒绝") + watchScanStateText(failed),
      scanFailedText("712 服务器未响应!", "等待服务器超时") + watchScanStateText(failed),
      scanFailedText("711 发送请求失败!", "安全连接失败，证书未通过验证或协议不符") + watchScanStateText(failed),
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(gbkToUtf8(line));
    setControlText(StatusLabel, line);
    expectEveryTextFits();
  }
}

}  // namespace
