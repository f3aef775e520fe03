// The main window: a fixed-size, centred window of 670 x 522 pixels in the button-face colour, with
// the controls of the table below. The five navigation buttons sit inside the area of the group box
// "分组框1" but are children of the main window itself, so that their clicks reach its command handling
// like every other button's.
#include "app/mainWindow.h"

#include <commctrl.h>

#include "app/controls.h"
#include "app/mapDataHost.h"
#include "app/onWindowCreated.h"
#include "app/scan.h"
#include "app/windowCommands.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

enum class Kind { Label, Edit, MultiLineEdit, Button, GroupBox, ListView };

struct ControlLayout {
  FormName formName;
  Kind kind;
  int left, top, width, height;  // relative to the client area, or to `inside` when that is given
  const char* text;
  void (*onClick)() = nullptr;       // what a click on the button runs
  const FormName* inside = nullptr;  // the group box whose area holds the control
};

// In creation order, which is also the tab order; the navigation buttons come before their group
// box so that they stay above it.
constexpr ControlLayout Layout[] = {
    {LatitudeLabel, Kind::Label, 8, 11, 64, 24, "纬度(Lat):"},
    {LatitudeEdit, Kind::Edit, 75, 12, 120, 24, "37.807976"},
    {LongitudeLabel, Kind::Label, 211, 11, 64, 24, "经度(Lng):"},
    {LongitudeEdit, Kind::Edit, 277, 11, 120, 24, "-122.475876"},
    {ScanButton, Kind::Button, 406, 11, 48, 24, "扫描", runScan},
    {StatusLabel, Kind::Label, 8, 48, 448, 30, "欢迎使用本工具，Quillmark"},
    {UpButton, Kind::Button, 27, 8, 20, 20, "↑", onUpArrowClicked, &NavigationBox},
    {LeftButton, Kind::Button, 4, 30, 20, 20, "←", onLeftArrowClicked, &NavigationBox},
    {CentreButton, Kind::Button, 27, 30, 20, 20, "◎", onCentreClicked, &NavigationBox},
    {RightButton, Kind::Button, 49, 30, 20, 20, "→", onRightArrowClicked, &NavigationBox},
    {DownButton, Kind::Button, 27, 52, 20, 20, "↓", onDownArrowClicked, &NavigationBox},
    {NavigationBox, Kind::GroupBox, 469, 6, 75, 75, ""},
    {WatchListLabel, Kind::Label, 552, 13, 104, 24, "↓↓特别关注↓↓"},
    {WatchListEdit, Kind::MultiLineEdit, 552, 40, 104, 448, ""},
    {ResultList, Kind::ListView, 8, 88, 536, 400, ""},
};

struct ColumnLayout {
  const char* title;
  int width;
};

constexpr ColumnLayout Columns[] = {
    {"精灵ID", 50}, {"精灵名字", 100}, {"纬度", 120}, {"精度", 120}, {"消失时间", 120},
};

constexpr int OuterWidth = 670;
constexpr int OuterHeight = 522;
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int FirstControlId = 1001;

HWND MainWindow = nullptr;
GdiObject<HFONT> MessageFont;  // made with the window, deleted when it is destroyed

// The system's message font: Windows links it to a CJK face, so Chinese shows on every system.
HFONT createMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

POINT originOf(const FormName* groupBox) {
  if (!groupBox) return {0, 0};
  for (const ControlLayout& control : Layout) {
    if (control.formName == *groupBox) return {control.left, control.top};
  }
  return {0, 0};
}

HWND createControl(HWND parent, const ControlLayout& control, int id) {
  const wchar_t* className = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD extendedStyle = 0;
  switch (control.kind) {
    case Kind::Label:
      style |= SS_LEFT | SS_NOPREFIX;
      break;
    case Kind::Edit:
      className = L"EDIT";
      style |= WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
      break;
    case Kind::MultiLineEdit:
      className = L"EDIT";
      style |= WS_TABSTOP | WS_VSCROLL | ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
      extendedStyle = WS_EX_CLIENTEDGE;
      break;
    case Kind::Button:
      className = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case Kind::GroupBox:
      className = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case Kind::ListView:
      className = WC_LISTVIEWW;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL;
      extendedStyle = WS_EX_CLIENTEDGE;
      break;
  }
  const POINT origin = originOf(control.inside);
  const std::wstring text = toWide(control.text);
  HWND window = CreateWindowExW(extendedStyle, className, text.c_str(), style | WS_CLIPSIBLINGS,
                                origin.x + control.left, origin.y + control.top, control.width, control.height,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (!window) return nullptr;
  if (MessageFont) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont.get()), FALSE);
  if (control.kind == Kind::Edit || control.kind == Kind::MultiLineEdit) SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
  return window;
}

void prepareResultList(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, 0x000000);
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, 0xFFFFFF);
  SendMessageW(list, LVM_SETBKCOLOR, 0, 0xFFFFFF);
  int index = 0;
  for (const ColumnLayout& column : Columns) {
    std::wstring title = toWide(column.title);
    LVCOLUMNW item{};
    item.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    item.fmt = LVCFMT_LEFT;
    item.cx = column.width;
    item.pszText = title.data();
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
}

bool createControls(HWND window) {
  MessageFont.reset(createMessageFont());
  int id = FirstControlId;
  for (const ControlLayout& control : Layout) {
    HWND created = createControl(window, control, id++);
    if (!created) return false;
    registerControl(control.formName, created);
    if (control.kind == Kind::ListView) prepareResultList(created);
  }
  return true;
}

// The layout row of the control with identifier `id`, or null.
const ControlLayout* layoutOf(int id) {
  const int index = id - FirstControlId;
  if (index < 0 || index >= static_cast<int>(std::size(Layout))) return nullptr;
  return &Layout[index];
}

void onCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  const ControlLayout* control = layoutOf(id);
  if (control && control->onClick) control->onClick();
}

void onNotify(const NMHDR& header) {
  const ControlLayout* control = layoutOf(static_cast<int>(header.idFrom));
  if (!control || control->formName != ResultList) return;
  if (header.code == NM_DBLCLK) {
    onResultDoubleClicked();
  } else if (header.code == LVN_COLUMNCLICK) {
    onResultHeaderClicked(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
  }
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      MainWindow = window;
      if (!createControls(window)) return -1;
      onWindowCreated();
      return 0;
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      onNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_DESTROY:
      forgetControls();
      MainWindow = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      MessageFont.reset();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool registerMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, MainWindowClass, &existing)) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = MainWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

HWND mainWindow() { return MainWindow; }

HWND createMainWindow(HINSTANCE instance) {
  INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&commonControls);
  if (!registerMainWindowClass(instance)) return nullptr;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - OuterWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - OuterHeight) / 2;
  return CreateWindowExW(0, MainWindowClass, L"Vantelo", WindowStyle, left, top, OuterWidth, OuterHeight, nullptr,
                         nullptr, instance, nullptr);
}

int runProgram(HINSTANCE instance, int showCommand) {
  loadMapDataHost();
  HWND window = createMainWindow(instance);
  if (!window) return 1;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
