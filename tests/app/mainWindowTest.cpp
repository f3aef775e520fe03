// The main window as it comes up: its frame, its controls with their places, texts and settings, the
// result list's columns, and the start-up state.
#include <windows.h>

#include <commctrl.h>

#include "app/controls.h"
#include "app/mainWindow.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"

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
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), expectedDpi());
  ReleaseDC(nullptr, screen);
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
  const char* formName;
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
      {"标签3", L"Static", 8, 11, 64, 24, "纬度(Lat):"},
      {"编辑框1", L"Edit", 75, 12, 120, 24, "37.807976"},
      {"标签2", L"Static", 211, 11, 64, 24, "经度(Lng):"},
      {"编辑框2", L"Edit", 277, 11, 120, 24, "-122.475876"},
      {"按钮1", L"Button", 406, 11, 48, 24, "扫描"},
      {"标签1", L"Static", 8, 48, 448, 30, "欢迎使用本工具，Quillmark"},
      {"分组框1", L"Button", 469, 6, 75, 75, ""},
      {"按钮2", L"Button", 27, 8, 20, 20, "↑", true},
      {"按钮4", L"Button", 4, 30, 20, 20, "←", true},
      {"按钮6", L"Button", 27, 30, 20, 20, "◎", true},
      {"按钮5", L"Button", 49, 30, 20, 20, "→", true},
      {"按钮3", L"Button", 27, 52, 20, 20, "↓", true},
      {"标签4", L"Static", 552, 13, 104, 24, "↓↓特别关注↓↓"},
      {"编辑框3", L"Edit", 552, 40, 104, 448, "霜角獾\r\n"},
      {"超级列表框1", L"SysListView32", 8, 88, 536, 400, ""},
  };
  if (expectedDpi() == 96) {
    EXPECT_EQ(expectedPlace(expected[7]).left, 469 + 27);
    EXPECT_EQ(expectedPlace(expected[7]).bottom, 6 + 28);
  }
  for (const ExpectedControl& control : expected) {
    SCOPED_TRACE(gbkToUtf8(control.formName));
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
  const RECT box = clientRectOf(controlWindow("分组框1"));
  for (const char* button : {"按钮2", "按钮3", "按钮4", "按钮5", "按钮6"}) {
    SCOPED_TRACE(gbkToUtf8(button));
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
  auto style = [](const char* control) { return GetWindowLongW(controlWindow(control), GWL_STYLE); };
  auto extendedStyle = [](const char* control) { return GetWindowLongW(controlWindow(control), GWL_EXSTYLE); };
  for (const char* edit : {"编辑框1", "编辑框2"}) {
    SCOPED_TRACE(gbkToUtf8(edit));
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
  EXPECT_TRUE(style("编辑框3") & ES_MULTILINE);
  EXPECT_TRUE(style("编辑框3") & ES_WANTRETURN);
  EXPECT_TRUE(style("编辑框3") & WS_VSCROLL);
  EXPECT_FALSE(style("编辑框3") & ES_READONLY);
  EXPECT_TRUE(extendedStyle("编辑框3") & WS_EX_CLIENTEDGE);
  EXPECT_GE(static_cast<DWORD>(SendMessageW(controlWindow("编辑框3"), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
  EXPECT_EQ(style("分组框1") & BS_TYPEMASK, BS_GROUPBOX);
  EXPECT_EQ(style("按钮1") & BS_TYPEMASK, BS_PUSHBUTTON);

  HWND list = controlWindow("超级列表框1");
  const LONG listStyle = style("超级列表框1");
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
  EXPECT_EQ(rowCount("超级列表框1"), 0);
}

TEST_F(MainWindowLayout, ResultListHasFiveLeftAlignedColumns) {
  HWND list = controlWindow("超级列表框1");
  const struct {
    const char* title;
    int width;
  } expected[] = {{"精灵ID", 50}, {"精灵名字", 100}, {"纬度", 120}, {"精度", 120}, {"消失时间", 120}};
  ASSERT_EQ(columnCount("超级列表框1"), 5);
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
  for (const char* control : {"标签1", "编辑框1", "按钮1", "按钮2", "编辑框3", "超级列表框1"}) {
    SCOPED_TRACE(gbkToUtf8(control));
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
  EXPECT_TRUE(controlEnabled("按钮1"));
  for (const char* button : {"按钮2", "按钮3", "按钮4", "按钮5", "按钮6"}) {
    EXPECT_FALSE(controlEnabled(button)) << gbkToUtf8(button);
  }
  EXPECT_TRUE(controlEnabled("编辑框1"));
  EXPECT_TRUE(controlEnabled("编辑框3"));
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
    EXPECT_EQ(gbkToUtf8(controlText("编辑框3")), gbkToUtf8(c.shown));
  }
}

TEST_F(WatchListAtStartUp, MissingFileLeavesTheBoxEmptyWithoutAMessage) {
  reopenWith(nullptr);
  EXPECT_EQ(controlText("编辑框3"), "");
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(controlEnabled("按钮1"));
  EXPECT_FALSE(controlEnabled("按钮2"));
}

}  // namespace

namespace {

using ControlLayer = MainWindowTest;

TEST_F(ControlLayer, OperatesOnControlsByFormName) {
  setControlEnabled("编辑框2", false);
  EXPECT_FALSE(IsWindowEnabled(controlWindow("编辑框2")));
  setControlEnabled("编辑框2", true);
  EXPECT_TRUE(controlEnabled("编辑框2"));

  setControlVisible("标签4", false);
  EXPECT_FALSE(controlVisible("标签4"));
  setControlVisible("标签4", true);
  EXPECT_TRUE(controlVisible("标签4"));

  std::string longText;
  for (int k = 0; k < 5000; ++k) longText += "墨羽貂 Pika\r\n";
  setControlText("编辑框3", longText);
  EXPECT_EQ(controlText("编辑框3"), longText);
  setControlText("标签1", "纬度 37.8");
  EXPECT_EQ(controlText("标签1"), "纬度 37.8");

  EXPECT_EQ(appendRow("超级列表框1"), 0);
  EXPECT_EQ(appendRow("超级列表框1"), 1);
  setCellText("超级列表框1", 1, 4, "消失时间");
  setCellText("超级列表框1", 1, 0, std::string(600, '7'));
  EXPECT_EQ(cellText("超级列表框1", 1, 4), "消失时间");
  EXPECT_EQ(cellText("超级列表框1", 1, 0), std::string(600, '7'));
  EXPECT_EQ(cellText("超级列表框1", 0, 4), "");
  EXPECT_EQ(rowCount("超级列表框1"), 2);

  EXPECT_EQ(selectedRow("超级列表框1"), -1);
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageW(controlWindow("超级列表框1"), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(selectedRow("超级列表框1"), 1);

  deleteAllRows("超级列表框1");
  EXPECT_EQ(rowCount("超级列表框1"), 0);
}

TEST_F(ControlLayer, UnknownOrDestroyedControlsAreLeftAlone) {
  EXPECT_EQ(controlWindow("按钮9"), nullptr);
  setControlText("按钮9", "x");
  EXPECT_EQ(controlText("按钮9"), "");
  EXPECT_EQ(appendRow("按钮9"), -1);
  EXPECT_EQ(selectedRow("按钮9"), -1);

  DestroyWindow(window_);
  EXPECT_EQ(controlWindow("编辑框1"), nullptr);
  setControlText("标签1", "x");
  EXPECT_EQ(controlText("标签1"), "");
  EXPECT_EQ(rowCount("超级列表框1"), 0);
  EXPECT_FALSE(controlEnabled("按钮1"));
}

}  // namespace
