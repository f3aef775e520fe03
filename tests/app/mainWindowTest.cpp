// The main window as it comes up: its frame, its controls with their places, texts and settings, the
// result list's columns, and the start-up state.
#include <windows.h>

#include <commctrl.h>

#include <type_traits>

#include "app/mainWindow.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/programFiles.h"
#include "app/watch/watchList.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/dataFileText.h"
#include "text/win32Handles.h"

namespace {

RECT clientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring classOf(HWND window) {
  wchar_t name[64];
  const int length = GetClassNameW(window, name, 64);
  return std::wstring(name, length > 0 ? length : 0);
}

// The frame of the main window's styles at `dpi` (left and top negative, right and bottom positive).
RECT frameAt(int dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  const auto adjust = reinterpret_cast<AdjustForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT frame{0, 0, 0, 0};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  if (adjust) {
    adjust(&frame, style, FALSE, 0, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, 0);
  }
  return frame;
}

using MainWindowLayout = MainWindowTest;

TEST_F(MainWindowLayout, RunsAtTheExpectedDpi) {
  const WindowDc screen(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), expectedDpi());
  using DpiForWindow = UINT(WINAPI*)(HWND);
  const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  ASSERT_NE(dpiForWindow, nullptr);
  EXPECT_EQ(static_cast<int>(dpiForWindow(window_)), expectedDpi());
}

TEST_F(MainWindowLayout, FrameIsFixedCentredAndCaptioned) {
  wchar_t caption[32];
  GetWindowTextW(window_, caption, 32);
  EXPECT_EQ(std::wstring(caption), L"Vantelo");

  RECT outer;
  GetWindowRect(window_, &outer);
  if (expectedDpi() == 96) {
    EXPECT_EQ(outer.right - outer.left, 670);
    EXPECT_EQ(outer.bottom - outer.top, 522);
  }
  // The client area of the 96-DPI window, scaled, inside the frame at the window's DPI.
  const RECT frame96 = frameAt(96);
  const RECT frame = frameAt(expectedDpi());
  RECT client;
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, scaledForTest(670 - (frame96.right - frame96.left)));
  EXPECT_EQ(client.bottom, scaledForTest(522 - (frame96.bottom - frame96.top)));
  EXPECT_EQ(outer.right - outer.left, client.right + frame.right - frame.left);
  EXPECT_EQ(outer.bottom - outer.top, client.bottom + frame.bottom - frame.top);
  EXPECT_NEAR((outer.left + outer.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
  EXPECT_NEAR((outer.top + outer.bottom) / 2.0, GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);

  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(GetClassLongPtrW(window_, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
}

struct ExpectedControl {
  FormName formName;
  const wchar_t* windowClass;
  int left, top, width, height;  // at 96 DPI, in the client area or, when `inBox`, in 分组框1
  const char* text;
  bool inBox = false;
};

// The place at the test's DPI: each number scaled, a place in the group box as the box's scaled
// position plus the scaled offset.
RECT expectedPlace(const ExpectedControl& control) {
  const int left = (control.inBox ? scaledForTest(469) : 0) + scaledForTest(control.left);
  const int top = (control.inBox ? scaledForTest(6) : 0) + scaledForTest(control.top);
  return {left, top, left + scaledForTest(control.width), top + scaledForTest(control.height)};
}

TEST_F(MainWindowLayout, EveryControlHasItsPlaceAndText) {
  // The navigation buttons are given relative to 分组框1 at (469, 6). At 96 DPI the places are the
  // numbers as they stand.
  const ExpectedControl expected[] = {
      {LatitudeLabel, L"Static", 8, 11, 64, 24, "纬度(Lat):"},
      {LatitudeEdit, L"Edit", 75, 12, 120, 24, "37.807976"},
      {LongitudeLabel, L"Static", 211, 11, 64, 24, "经度(Lng):"},
      {LongitudeEdit, L"Edit", 277, 11, 120, 24, "-122.475876"},
      {ScanButton, L"Button", 406, 11, 48, 24, "扫描"},
      {StatusLabel, L"Static", 8, 48, 448, 30, "欢迎使用本工具，Quillmark"},
      {NavigationBox, L"Button", 469, 6, 75, 75, ""},
      {UpButton, L"Button", 27, 8, 20, 20, "↑", true},
      {LeftButton, L"Button", 4, 30, 20, 20, "←", true},
      {CentreButton, L"Button", 27, 30, 20, 20, "◎", true},
      {RightButton, L"Button", 49, 30, 20, 20, "→", true},
      {DownButton, L"Button", 27, 52, 20, 20, "↓", true},
      {WatchListLabel, L"Static", 552, 13, 104, 24, "↓↓特别关注↓↓"},
      {WatchListEdit, L"Edit", 552, 40, 104, 448, "霜角獾\r\n"},
      {ResultList, L"SysListView32", 8, 88, 536, 400, ""},
  };
  if (expectedDpi() == 96) {
    EXPECT_EQ(expectedPlace(expected[7]).left, 469 + 27);
    EXPECT_EQ(expectedPlace(expected[7]).bottom, 6 + 28);
  }
  for (const ExpectedControl& control : expected) {
    SCOPED_TRACE(gbkToUtf8(control.formName.text()));
    HWND window = controlWindow(control.formName);
    ASSERT_NE(window, nullptr);
    // Every control, the navigation buttons included, is a child of the main window, so its
    // notifications reach the main window's procedure.
    EXPECT_EQ(GetParent(window), window_);
    EXPECT_EQ(_wcsicmp(classOf(window).c_str(), control.windowClass), 0);
    const RECT place = clientRectOf(window);
    const RECT expectedRect = expectedPlace(control);
    EXPECT_EQ(place.left, expectedRect.left);
    EXPECT_EQ(place.top, expectedRect.top);
    EXPECT_EQ(place.right, expectedRect.right);
    EXPECT_EQ(place.bottom, expectedRect.bottom);
    EXPECT_EQ(gbkToUtf8(controlText(control.formName)), gbkToUtf8(control.text));
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
  }
}

TEST_F(MainWindowLayout, NavigationButtonsLieInsideTheGroupBoxAboveIt) {
  const RECT box = clientRectOf(controlWindow(NavigationBox));
  for (const FormName& button : NavigationButtons) {
    SCOPED_TRACE(gbkToUtf8(button.text()));
    const RECT place = clientRectOf(controlWindow(button));
    EXPECT_GE(place.left, box.left);
    EXPECT_GE(place.top, box.top);
    EXPECT_LE(place.right, box.right);
    EXPECT_LE(place.bottom, box.bottom);
    // The button is what a click at its centre hits, not the group box.
    POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    EXPECT_EQ(ChildWindowFromPointEx(window_, centre, CWP_SKIPINVISIBLE), controlWindow(button));
  }
}

TEST_F(MainWindowLayout, ControlsHaveTheirSettings) {
  auto style = [](FormName control) { return GetWindowLongW(controlWindow(control), GWL_STYLE); };
  auto extendedStyle = [](FormName control) { return GetWindowLongW(controlWindow(control), GWL_EXSTYLE); };
  for (const FormName& edit : {LatitudeEdit, LongitudeEdit}) {
    SCOPED_TRACE(gbkToUtf8(edit.text()));
    // The thin border: the edit control takes WS_BORDER over and draws it inside its client area,
    // so the window has no frame of its own and no sunken edge.
    RECT outer, inner;
    GetWindowRect(controlWindow(edit), &outer);
    GetClientRect(controlWindow(edit), &inner);
    EXPECT_EQ(outer.right - outer.left, inner.right);
    EXPECT_FALSE(extendedStyle(edit) & (WS_EX_STATICEDGE | WS_EX_WINDOWEDGE));
    EXPECT_FALSE(style(edit) & (ES_MULTILINE | ES_READONLY | ES_RIGHT | ES_CENTER));
    EXPECT_FALSE(extendedStyle(edit) & WS_EX_CLIENTEDGE);
    EXPECT_GE(static_cast<DWORD>(SendMessageW(controlWindow(edit), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
  }
  EXPECT_TRUE(style(WatchListEdit) & ES_MULTILINE);
  EXPECT_TRUE(style(WatchListEdit) & ES_WANTRETURN);
  EXPECT_TRUE(style(WatchListEdit) & WS_VSCROLL);
  EXPECT_FALSE(style(WatchListEdit) & ES_READONLY);
  EXPECT_TRUE(extendedStyle(WatchListEdit) & WS_EX_CLIENTEDGE);
  EXPECT_GE(static_cast<DWORD>(SendMessageW(controlWindow(WatchListEdit), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
  EXPECT_EQ(style(NavigationBox) & BS_TYPEMASK, BS_GROUPBOX);
  EXPECT_EQ(style(ScanButton) & BS_TYPEMASK, BS_PUSHBUTTON);

  HWND list = controlWindow(ResultList);
  const LONG listStyle = style(ResultList);
  EXPECT_EQ(listStyle & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(listStyle & LVS_SINGLESEL);
  EXPECT_FALSE(listStyle &
               (LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER | LVS_EDITLABELS | LVS_SORTASCENDING | LVS_SORTDESCENDING));
  const auto extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
  EXPECT_FALSE(extended & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES));
  EXPECT_EQ(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0), 0x000000);
  EXPECT_EQ(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0), 0xFFFFFF);
  EXPECT_EQ(SendMessageW(list, LVM_GETBKCOLOR, 0, 0), 0xFFFFFF);
  EXPECT_EQ(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
  EXPECT_EQ(rowCount(ResultList), 0);
}

TEST_F(MainWindowLayout, ResultListHasFiveLeftAlignedColumns) {
  HWND list = controlWindow(ResultList);
  const struct {
    const char* title;
    int width;
  } expected[] = {{"精灵ID", 50}, {"精灵名字", 100}, {"纬度", 120}, {"精度", 120}, {"消失时间", 120}};
  ASSERT_EQ(columnCount(ResultList), 5);
  for (int k = 0; k < 5; ++k) {
    wchar_t title[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_IMAGE;
    column.pszText = title;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, k, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(fromWide(title), expected[k].title);
    EXPECT_EQ(column.cx, scaledForTest(expected[k].width));
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    EXPECT_FALSE(column.fmt & LVCFMT_IMAGE);
  }
}

TEST_F(MainWindowLayout, ControlsUseTheSystemMessageFont) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  for (const FormName& control : {StatusLabel, LatitudeEdit, ScanButton, UpButton, WatchListEdit, ResultList}) {
    SCOPED_TRACE(gbkToUtf8(control.text()));
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(controlWindow(control), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW used{};
    GetObjectW(font, sizeof used, &used);
    EXPECT_EQ(std::wstring(used.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName));
    EXPECT_EQ(used.lfHeight, metrics.lfMessageFont.lfHeight);
  }
}

using StartUp = MainWindowTest;

TEST_F(StartUp, OnlyTheScanButtonIsEnabled) {
  EXPECT_TRUE(controlEnabled(ScanButton));
  for (const FormName& button : NavigationButtons) {
    EXPECT_FALSE(controlEnabled(button)) << gbkToUtf8(button.text());
  }
  EXPECT_TRUE(controlEnabled(LatitudeEdit));
  EXPECT_TRUE(controlEnabled(WatchListEdit));
  EXPECT_TRUE(messages_.empty());
}

// A window made again after the watch-list file has changed.
class WatchListAtStartUp : public MainWindowTest {
 protected:
  void reopenWith(const std::string* watchList) {
    DestroyWindow(window_);
    if (watchList) {
      writeProgramFile("特别关注.txt", *watchList);
    } else {
      removeProgramFile("特别关注.txt");
    }
    window_ = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window_, nullptr);
  }
};

TEST_F(WatchListAtStartUp, ShowsTheFileUpToItsFirstZeroByte) {
  const struct {
    std::string file;
    std::string shown;
  } cases[] = {
      {"墨羽貂\r\n云纹鹬\r\n", "墨羽貂\r\n云纹鹬\r\n"},
      {std::string("墨羽貂\0云纹鹬", 13), "墨羽貂"},
      {std::string("\0墨羽貂", 7), ""},
      {"", ""},
      {"Pika, 霜角獾  云纹貂", "Pika, 霜角獾  云纹貂"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(gbkToUtf8(c.shown));
    reopenWith(&c.file);
    EXPECT_EQ(gbkToUtf8(controlText(WatchListEdit)), gbkToUtf8(c.shown));
  }
}

// Files that no hand-written list resembles: 50 MB of names on short lines, 50 MB of random bytes, a
// megabyte of double-byte characters without a line break or a zero byte, a megabyte of names separated
// by spaces on one line.
std::string hostileWatchList(int kind) {
  std::string bytes;
  if (kind == 0 || kind == 3) {
    const std::string_view piece = kind == 0 ? "墨羽貂\r\n霜角獾 云纹鹬,\r\n" : "墨羽貂 霜角獾 云纹鹬 ";
    const std::size_t size = kind == 0 ? 50'000'000 : 1'000'000;
    while (bytes.size() < size) bytes += piece;
    return bytes;
  }
  unsigned seed = 12345;
  bytes.resize(kind == 1 ? 50'000'000 : 1'000'000);  // kind 2 and 4: double-byte characters
  for (char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    const auto value = static_cast<unsigned char>(seed >> 16);
    byte = static_cast<char>(kind == 1 ? value : 0x81 + value % 0x7E);
  }
  if (kind == 4) {
    for (std::size_t at = 18; at + 1 < bytes.size(); at += 20) {
      bytes[at] = '\r';
      bytes[at + 1] = '\n';
    }
  }
  return bytes;
}

TEST_F(WatchListAtStartUp, HugeOrBinaryFilesGiveTheFirstPartAndAMessageAtOnce) {
  for (int kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    const std::string file = hostileWatchList(kind);
    // What start-up makes of the file's first bytes (GBK, or UTF-8 and UTF-16 made GBK).
    const std::string shown = dataFileText(file.substr(0, WatchListBoundBytes));
    WatchList expected = watchListFromBytes(shown);
    expected.cut = expected.cut || (file.size() > WatchListBoundBytes && shown.find('\0') == std::string::npos);
    writeProgramFile(WatchListFile, file);
    DestroyWindow(window_);
    // The quit request that the old window's end posted must not end the scan below.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    const ULONGLONG started = GetTickCount64();
    window_ = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window_, nullptr);
    pumpMessages();
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
    // The window answers: a message sent to it comes back.
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer), 0);
    const ULONGLONG took = GetTickCount64() - started;
    RecordProperty("startUpMilliseconds" + std::to_string(kind), static_cast<int>(took));
    // Minutes without the bounds; a wide margin over the second that start-up may take, so that a
    // loaded machine does not fail it.
    EXPECT_LT(took, 10000u);

    // The box holds the text as the code page reads it (random bytes are not all GBK characters).
    EXPECT_TRUE(controlText(WatchListEdit) == fromWide(toWide(expected.text)));
    EXPECT_LE(expected.text.size(), WatchListBoundBytes);
    if (kind == 1) {
      // Random bytes hold a zero byte early on: the text ends there and nothing needs saying.
      EXPECT_FALSE(expected.cut);
      EXPECT_NE(controlText(StatusLabel), WatchListCutText);
    } else {
      EXPECT_TRUE(expected.cut);
      EXPECT_GT(expected.text.size(), 1000u);
      EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(WatchListCutText));
    }
    EXPECT_TRUE(messages_.empty());
    // The file is only read.
    EXPECT_TRUE(readProgramFile(WatchListFile) == file);

    // The window works: a scan fills the list.
    writeReply("one",
               R"({"expiration_time":1469283623,"pokemonId":"16","latitude":37.8,"longitude":-122.47,"uid":"a"})");
    scan("one");
    EXPECT_EQ(rowCount(ResultList), 1);
    EXPECT_EQ(cellText(ResultList, 0, 1), "霜角獾");
    ShowWindow(window_, SW_HIDE);
  }
  removeProgramFile(WatchListFile);
}

TEST_F(WatchListAtStartUp, ShowsAFileSavedAsUtf8OrUtf16AsItsText) {
  const std::string utf8 = reinterpret_cast<const char*>(u8"墨羽貂\r\n云纹鹬\r\n");
  std::string utf16le = "\xFF\xFE";
  for (const char16_t unit : std::u16string_view(u"墨羽貂\r\n云纹鹬\r\n")) {
    utf16le.push_back(static_cast<char>(unit & 0xFF));
    utf16le.push_back(static_cast<char>(unit >> 8));
  }
  const struct {
    const char* what;
    std::string file;
    std::string shown;
  } cases[] = {
      {"UTF-8 with the mark", "\xEF\xBB\xBF" + utf8, "墨羽貂\r\n云纹鹬\r\n"},
      {"UTF-8 without the mark", utf8, "墨羽貂\r\n云纹鹬\r\n"},
      {"UTF-16 LE with the mark", utf16le, "墨羽貂\r\n云纹鹬\r\n"},
      {"GBK that is also well-formed UTF-8 stays GBK", "谢谢\r\n", "谢谢\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reopenWith(&c.file);
    EXPECT_EQ(gbkToUtf8(controlText(WatchListEdit)), gbkToUtf8(c.shown));
  }
}

TEST_F(WatchListAtStartUp, MissingFileLeavesTheBoxEmptyWithoutAMessage) {
  reopenWith(nullptr);
  EXPECT_EQ(controlText(WatchListEdit), "");
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(controlEnabled(ScanButton));
  EXPECT_FALSE(controlEnabled(UpButton));
}

}  // namespace

namespace {

using ControlLayer = MainWindowTest;

TEST_F(ControlLayer, OperatesOnControlsByFormName) {
  setControlEnabled(LongitudeEdit, false);
  EXPECT_FALSE(IsWindowEnabled(controlWindow(LongitudeEdit)));
  setControlEnabled(LongitudeEdit, true);
  EXPECT_TRUE(controlEnabled(LongitudeEdit));

  setControlVisible(WatchListLabel, false);
  EXPECT_FALSE(controlVisible(WatchListLabel));
  setControlVisible(WatchListLabel, true);
  EXPECT_TRUE(controlVisible(WatchListLabel));

  std::string longText;
  for (int k = 0; k < 5000; ++k) longText += "墨羽貂 Pika\r\n";
  setControlText(WatchListEdit, longText);
  EXPECT_EQ(controlText(WatchListEdit), longText);
  setControlText(StatusLabel, "纬度 37.8");
  EXPECT_EQ(controlText(StatusLabel), "纬度 37.8");

  EXPECT_EQ(appendRow(ResultList), 0);
  EXPECT_EQ(appendRow(ResultList), 1);
  setCellText(ResultList, 1, 4, "消失时间");
  setCellText(ResultList, 1, 0, std::string(600, '7'));
  EXPECT_EQ(cellText(ResultList, 1, 4), "消失时间");
  EXPECT_EQ(cellText(ResultList, 1, 0), std::string(600, '7'));
  EXPECT_EQ(cellText(ResultList, 0, 4), "");
  EXPECT_EQ(rowCount(ResultList), 2);

  EXPECT_EQ(selectedRow(ResultList), -1);
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageW(controlWindow(ResultList), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(selectedRow(ResultList), 1);

  deleteAllRows(ResultList);
  EXPECT_EQ(rowCount(ResultList), 0);
}

// A bare text is no form name: a misspelt name fails to compile rather than naming no control.
static_assert(!std::is_convertible_v<const char*, FormName>);
static_assert(!std::is_convertible_v<std::string_view, FormName>);

TEST_F(ControlLayer, UnknownOrDestroyedControlsAreLeftAlone) {
  constexpr FormName NoSuchButton{"按钮9"};  // made by hand: no control has this name
  EXPECT_EQ(controlWindow(NoSuchButton), nullptr);
  setControlText(NoSuchButton, "x");
  EXPECT_EQ(controlText(NoSuchButton), "");
  EXPECT_EQ(appendRow(NoSuchButton), -1);
  EXPECT_EQ(selectedRow(NoSuchButton), -1);

  DestroyWindow(window_);
  EXPECT_EQ(controlWindow(LatitudeEdit), nullptr);
  setControlText(StatusLabel, "x");
  EXPECT_EQ(controlText(StatusLabel), "");
  EXPECT_EQ(rowCount(ResultList), 0);
  EXPECT_FALSE(controlEnabled(ScanButton));
}

}  // namespace
