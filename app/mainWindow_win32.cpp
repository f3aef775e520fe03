// The main window: a fixed-size, centred window of 670 x 522 pixels in the button-face colour, with
// the controls of the table below. The five navigation buttons sit inside the area of the group box
// "分组框1" but are children of the main window itself, so that their clicks reach its command handling
// like every other button's.
//
// The table's numbers are pixels at 96 DPI. The window is laid out at the DPI of its monitor: every
// position, size, the font and the column widths are scaled (scaleForDpi), and laid out again when the
// window moves to a monitor of another DPI (WM_DPICHANGED).
//
// With the choice "可调整窗口大小" the window has a sizing border and a maximise box: the result list
// and the watch list take the room beyond the fixed window's client area (the list its width and
// height, the watch list its height, moving right with its caption), every other control keeps its
// place, and the fixed window's size is the smallest the window can be made.
//
// Keyboard: the message loop hands the window's keys to the dialog manager (app/uiMessage.h), which
// asks this procedure for the default button (DM_GETDEFID) and to move the focus (WM_NEXTDLGCTL). The
// window remembers the focused control while it is inactive, as a dialog does.
#include "app/mainWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/commands/controlHelp.h"
#include "app/commands/coordinatePaste.h"
#include "app/commands/multiSelect.h"
#include "app/commands/windowCommands.h"
#include "app/keptChoices.h"
#include "app/onWindowCreated.h"
#include "app/programCommands.h"
#include "app/radar/radarWindow.h"
#include "app/radar/resultRowFacts.h"
#include "app/resourceIds.h"
#include "app/results/highlightWatchedRows.h"
#include "app/results/keptSort.h"
#include "app/results/resultColumns.h"
#include "app/results/resultRowsReader.h"
#include "app/results/rowsChanged.h"
#include "app/saving/saveWatchList.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/dpiScale.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/menus.h"
#include "app/ui/windowClass.h"
#include "app/ui/windowDpi.h"
#include "app/uiMessage.h"
#include "app/view/optionalColumnsList.h"
#include "app/view/rowTip.h"
#include "app/view/viewChoices.h"
#include "app/watch/watchMode.h"
#include "app/watch/watchTexts.h"
#include "app/windowSize.h"
#include "listview/commonControls.h"
#include "net/messageLoop.h"
#include "net/requestWarmUp.h"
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

// In creation order, which is also the tab order (reading order: the coordinates, Scan, the arrows and
// the centre button, the result list, the watch list); the navigation buttons come before their group
// box so that they stay above it.
constexpr ControlLayout Layout[] = {
    {LatitudeLabel, Kind::Label, 8, 11, 64, 24, "纬度(Lat):"},
    {LatitudeEdit, Kind::Edit, 75, 12, 120, 24, StartUpLatitudeText.data()},
    {LongitudeLabel, Kind::Label, 211, 11, 64, 24, "经度(Lng):"},
    {LongitudeEdit, Kind::Edit, 277, 11, 120, 24, StartUpLongitudeText.data()},
    {ScanButton, Kind::Button, 406, 11, 48, 24, "扫描", runScan},
    {StatusLabel, Kind::Label, 8, 48, 448, 30, "欢迎使用本工具，Quillmark"},
    {UpButton, Kind::Button, 27, 8, 20, 20, "↑", onUpArrowClicked, &NavigationBox},
    {LeftButton, Kind::Button, 4, 30, 20, 20, "←", onLeftArrowClicked, &NavigationBox},
    {CentreButton, Kind::Button, 27, 30, 20, 20, "◎", onCentreClicked, &NavigationBox},
    {RightButton, Kind::Button, 49, 30, 20, 20, "→", onRightArrowClicked, &NavigationBox},
    {DownButton, Kind::Button, 27, 52, 20, 20, "↓", onDownArrowClicked, &NavigationBox},
    {NavigationBox, Kind::GroupBox, 469, 6, 75, 75, ""},
    {ResultList, Kind::ListView, 8, 88, 536, 400, ""},
    {WatchListLabel, Kind::Label, 552, 13, 104, 24, "↓↓特别关注↓↓"},
    {WatchListEdit, Kind::MultiLineEdit, 552, 40, 104, 448, ""},
};

// The outer size at 96 DPI; at other DPIs the client area inside it is scaled and the frame measured there.
constexpr int OuterWidth = 670;
constexpr int OuterHeight = 522;
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD WindowExtendedStyle = 0;
// The style while the window can be sized.
constexpr DWORD SizableWindowStyle = WindowStyle | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr int FirstControlId = 1001;

// The control that has the focus at start, and whenever the remembered one cannot take it.
constexpr FormName FirstFocus = LatitudeEdit;
// The default button, which Enter presses unless the focus is on another push button.
constexpr FormName DefaultButton = ScanButton;

// The system's message font at the window's DPI (Windows links it to a CJK face, so Chinese shows on
// every system): made with the window, replaced when the DPI changes, deleted when it is destroyed.
GdiObject<HFONT> MessageFont;
// Whether closing the window ends the process (the program's own window, made by runProgram) rather
// than destroying the window (a window a test makes and closes in its own process).
bool ClosingEndsProgram = false;
int WindowDpi = BaseDpi;        // the DPI the controls are laid out for
HWND FocusedControl = nullptr;  // the control to give the focus back to when the window is activated
bool Sizable = false;           // the window has a sizing border (setMainWindowSizable)

// How a control of a window that can be sized takes the room beyond the fixed client area.
enum class Growth { Stays, Fills, MovesRight, MovesRightAndGrowsDown };
struct ControlGrowth {
  FormName formName;
  Growth growth;
};
constexpr ControlGrowth Growths[] = {
    {ResultList, Growth::Fills},
    {WatchListLabel, Growth::MovesRight},
    {WatchListEdit, Growth::MovesRightAndGrowsDown},
};

Growth growthOf(FormName control) {
  for (const ControlGrowth& row : Growths) {
    if (row.formName == control) return row.growth;
  }
  return Growth::Stays;
}

// Each control is a group of its own, so that the dialog manager's arrow keys never carry the focus
// from a button to a label; the list and the edit boxes take the arrow keys themselves.
constexpr DWORD ControlStyle = WS_CHILD | WS_VISIBLE | WS_GROUP;

POINT originOf(const FormName* groupBox) {
  if (!groupBox) return {0, 0};
  for (const ControlLayout& control : Layout) {
    if (control.formName == *groupBox) return {control.left, control.top};
  }
  return {0, 0};
}

// The control's place in the client area at `dpi`: each number of the table scaled, a position inside
// the group box as the box's scaled position plus the scaled offset.
RECT placeOf(const ControlLayout& control, int dpi) {
  const POINT origin = originOf(control.inside);
  const int left = scaleForDpi(origin.x, dpi) + scaleForDpi(control.left, dpi);
  const int top = scaleForDpi(origin.y, dpi) + scaleForDpi(control.top, dpi);
  return {left, top, left + scaleForDpi(control.width, dpi), top + scaleForDpi(control.height, dpi)};
}

// The place at `dpi` in a client area that is `room` larger than the fixed window's.
RECT placeOf(const ControlLayout& control, int dpi, SIZE room) {
  RECT place = placeOf(control, dpi);
  const Growth growth = growthOf(control.formName);
  if (growth == Growth::Fills) {
    place.right += room.cx;
    place.bottom += room.cy;
  } else if (growth == Growth::MovesRight || growth == Growth::MovesRightAndGrowsDown) {
    place.left += room.cx;
    place.right += room.cx;
    if (growth == Growth::MovesRightAndGrowsDown) place.bottom += room.cy;
  }
  return place;
}

HWND createControl(HWND parent, const ControlLayout& control, int id, int dpi) {
  const wchar_t* className = L"STATIC";
  DWORD style = ControlStyle;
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
      // The selection stays in sight while another control or window has the focus.
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      extendedStyle = WS_EX_CLIENTEDGE;
      break;
  }
  const RECT place = placeOf(control, dpi);
  const std::wstring text = toWide(control.text);
  HWND window = CreateWindowExW(extendedStyle, className, text.c_str(), style | WS_CLIPSIBLINGS, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (!window) return nullptr;
  if (MessageFont) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont.get()), FALSE);
  if (control.kind == Kind::Edit || control.kind == Kind::MultiLineEdit) SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
  return window;
}

void prepareResultList(HWND list, int dpi) {
  // The info tip of a row says how long its creature stays and where it is (LVN_GETINFOTIP).
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP,
               LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, 0x000000);
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, 0xFFFFFF);
  SendMessageW(list, LVM_SETBKCOLOR, 0, 0xFFFFFF);
  int index = 0;
  for (const ResultColumn& column : ResultColumns)
    insertListColumn(list, index++, column.title, scaleForDpi(column.width, dpi));
  prepareOptionalColumns(list);
  prepareRowTip(list);
  prepareSelectionInput(list);
}

bool createControls(HWND window) {
  WindowDpi = dpiOfWindow(window);
  MessageFont.reset(createMessageFont(WindowDpi));
  int id = FirstControlId;
  for (const ControlLayout& control : Layout) {
    HWND created = createControl(window, control, id++, WindowDpi);
    if (!created) return false;
    registerControl(control.formName, created);
    if (control.kind == Kind::ListView) prepareResultList(created, WindowDpi);
  }
  acceptCoordinatePairs();
  FocusedControl = controlWindow(FirstFocus);
  return true;
}

// Lays the controls out again at `dpi`, with a font made for it; column widths the user has changed
// keep their share.
void layOutForDpi(int dpi) {
  if (dpi <= 0 || dpi == WindowDpi) return;
  GdiObject<HFONT> font(createMessageFont(dpi));
  for (const ControlLayout& control : Layout) {
    HWND window = controlWindow(control.formName);
    if (!window) continue;
    const RECT place = placeOf(control, dpi);
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (font) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    if (control.kind == Kind::ListView) {
      for (int column = 0; column < columnCount(ResultList); ++column) {
        const int width = static_cast<int>(SendMessageW(window, LVM_GETCOLUMNWIDTH, column, 0));
        SendMessageW(window, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(rescaleForDpi(width, WindowDpi, dpi), 0));
      }
    }
  }
  // The controls use the new font now; the old one is deleted here.
  if (font) MessageFont = std::move(font);
  WindowDpi = dpi;
}

// The client area of the fixed window at `dpi`: that of the 96-DPI window, scaled.
SIZE clientSizeAt(int dpi) {
  const SIZE frameAt96 = outerSizeForClient(0, 0, WindowStyle, WindowExtendedStyle, BaseDpi);
  return {scaleForDpi(OuterWidth - frameAt96.cx, dpi), scaleForDpi(OuterHeight - frameAt96.cy, dpi)};
}

// The outer size of the main window at `dpi`: the client area of the fixed window in the fixed border
// measured at `dpi`.
SIZE outerSizeAt(int dpi) {
  const SIZE client = clientSizeAt(dpi);
  return outerSizeForClient(client.cx, client.cy, WindowStyle, WindowExtendedStyle, dpi);
}

// The room the window's client area has beyond the fixed window's: none unless it can be sized.
SIZE roomOf(HWND window) {
  RECT client{};
  if (!Sizable || !GetClientRect(window, &client)) return {0, 0};
  const SIZE fixed = clientSizeAt(WindowDpi);
  return {std::max(0L, client.right - fixed.cx), std::max(0L, client.bottom - fixed.cy)};
}

// The controls that take the room, placed for the window's size now.
void layOutForSize(HWND window) {
  const SIZE room = roomOf(window);
  for (const ControlLayout& control : Layout) {
    if (growthOf(control.formName) == Growth::Stays) continue;
    HWND child = controlWindow(control.formName);
    if (!child) continue;
    const RECT place = placeOf(control, WindowDpi, room);
    SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The layout row of the control with identifier `id`, or null.
const ControlLayout* layoutOf(int id) {
  const int index = id - FirstControlId;
  if (index < 0 || index >= static_cast<int>(std::size(Layout))) return nullptr;
  return &Layout[index];
}

int idOf(FormName control) {
  for (int index = 0; index < static_cast<int>(std::size(Layout)); ++index) {
    if (Layout[index].formName == control) return FirstControlId + index;
  }
  return 0;
}

// Enter presses the push button that has the focus, as in a dialog, and otherwise Scan. The dialog
// manager presses it only while it is enabled, so Enter during a scan does nothing.
LRESULT defaultButtonId() {
  HWND focus = GetFocus();
  if (focus && GetParent(focus) == mainWindow()) {
    const ControlLayout* control = layoutOf(GetDlgCtrlID(focus));
    if (control && control->kind == Kind::Button) return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
  }
  return MAKELRESULT(idOf(DefaultButton), DC_HASDEFID);
}

void focusControl(HWND control) {
  SetFocus(control);
  // Tabbing into an edit box selects its text, as in a dialog.
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

// WM_NEXTDLGCTL, sent by the dialog manager and by the multi-line edit box on Tab: the next or
// previous tab stop, or the given control. Only tab stops take the focus this way.
void moveFocus(WPARAM wParam, LPARAM lParam) {
  HWND focus = GetFocus();
  if (focus && !IsChild(mainWindow(), focus)) focus = nullptr;
  HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(mainWindow(), focus, wParam != 0);
  if (!target || !IsChild(mainWindow(), target)) return;
  if (!(GetWindowLongW(target, GWL_STYLE) & WS_TABSTOP) || !IsWindowEnabled(target)) return;
  focusControl(target);
}

void rememberFocus() {
  HWND focus = GetFocus();
  if (focus && IsChild(mainWindow(), focus)) FocusedControl = focus;
}

void restoreFocus() {
  HWND target = FocusedControl;
  if (!target || !IsWindow(target) || !IsChild(mainWindow(), target) || !IsWindowEnabled(target)) {
    target = controlWindow(FirstFocus);
  }
  if (target) SetFocus(target);
}

void onCommand(int id, int code, LPARAM sender) {
  // A menu's choice: no control, code 0.
  if (sender == 0 && code == 0 && commandWithId(id)) {
    runCommandWithId(id);
    return;
  }
  if (code != BN_CLICKED) return;
  const ControlLayout* control = layoutOf(id);
  if (control && control->onClick) control->onClick();
}

// The info tip of the row under the pointer, in place of the text the list offers (the row's ID).
void answerInfoTip(NMLVGETINFOTIPW& tip) {
  if (!tip.pszText || tip.cchTextMax <= 0) return;
  listShowsItsInfoTip(tip.iItem);
  const std::wstring text = toWide(resultRowInfoTip(tip.iItem, scanCentrePoint()));
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
  text.copy(tip.pszText, length);
  tip.pszText[length] = L'\0';
}

// The answer to the result list's notification; 0 where the notification asks for none.
LRESULT onNotify(NMHDR& header) {
  const ControlLayout* control = layoutOf(static_cast<int>(header.idFrom));
  if (!control || control->formName != ResultList) return 0;
  if (const std::optional<LRESULT> answer = answerOptionalColumns(header)) return *answer;
  if (header.code == LVN_DELETEALLITEMS) {
    return TRUE;  // emptying the list needs no word per row: nothing here keeps anything for a row
  } else if (header.code == NM_DBLCLK) {
    onResultDoubleClicked();
  } else if (header.code == LVN_COLUMNCLICK) {
    onResultHeaderClicked(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
  } else if (header.code == LVN_GETINFOTIPW) {
    answerInfoTip(reinterpret_cast<NMLVGETINFOTIPW&>(header));
  } else if (header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) {
      radarSelectionChanged();
    }
  }
  return 0;
}

// The result list's context menu, at the mouse for a click, or for the context-menu key and Shift+F10
// (both coordinates -1) below the selected row, or at the list's corner when no row is in sight.
void showResultListMenu(LPARAM at) {
  HWND list = controlWindow(ResultList);
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (place.x == -1 && place.y == -1) {
    RECT row{};
    row.left = LVIR_LABEL;
    const int selected = selectedRow(ResultList);
    RECT client{};
    GetClientRect(list, &client);
    if (selected >= 0 &&
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&row)) &&
        row.bottom > client.top && row.top < client.bottom) {
      place = {row.left, row.bottom};
    } else {
      place = {client.left, client.top};
    }
    ClientToScreen(list, &place);
  }
  showCommandMenu(MenuPlace::ResultList, mainWindow(), place);
}

// The program's window closes by ending the process once everything it keeps has been written (the
// watch list when the user asked, the settings file): the system then takes the windows down with the
// process at once, whereas destroying them first would have the list view delete its rows one by one,
// which under Wine grows with the square of the rows (1.3 s at 100,000 rows, 94 s at 500,000). The
// notification area's icon is taken away first, as destroying the window would have done.
[[noreturn]] void endProgramAtClose() {
  stopKeepingChoices();
  stopWatchMode();
  endProgram(0);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      setMainWindow(window);
      if (!createControls(window)) return -1;
      onWindowCreated();
      installSystemMenuCommands(window);
      addControlHelp(window);
      return 0;
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam), lParam);
      return 0;
    case WM_NOTIFY:
      return onNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_SYSCOMMAND:
      // The system uses the low four bits of a system menu identifier itself.
      if (commandWithId(static_cast<int>(wParam & 0xFFF0))) {
        runCommandWithId(static_cast<int>(wParam & 0xFFF0));
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam)) rebuildSystemMenuCommands(window);
      refreshCommandStates(reinterpret_cast<HMENU>(wParam));
      break;
    case WM_CONTEXTMENU:
      if (showResultHeaderMenu(reinterpret_cast<HWND>(wParam), lParam)) return 0;
      if (reinterpret_cast<HWND>(wParam) == controlWindow(ResultList)) {
        showResultListMenu(lParam);
        return 0;
      }
      break;
    case DM_GETDEFID:
      return defaultButtonId();
    case WM_NEXTDLGCTL:
      moveFocus(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        rememberFocus();
      } else if (!HIWORD(wParam)) {
        restoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      restoreFocus();
      return 0;
    case WM_DPICHANGED: {
      layOutForDpi(HIWORD(wParam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      if (Sizable) layOutForSize(window);
      return 0;
    }
    case WM_SIZE:
      if (Sizable && wParam != SIZE_MINIMIZED) layOutForSize(window);
      break;
    case WM_GETMINMAXINFO:
      // The fixed window's size is the smallest the sizing border gives.
      if (Sizable) {
        // The fixed window's client area in the frame the window has now, whatever the system draws.
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        const SIZE fixed = clientSizeAt(WindowDpi);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {fixed.cx + (outer.right - outer.left) - client.right,
                                                                 fixed.cy + (outer.bottom - outer.top) - client.bottom};
        return 0;
      }
      break;
    case WM_SETCURSOR:
      // The wait pointer over the whole window and its controls while a scan runs (the window still
      // takes clicks and typing meanwhile, hence the pointer with the arrow).
      if (scanRunning()) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_APPSTARTING)));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // Unsaved edits of the watch list are offered for saving first; 取消 keeps the window. The cell
      // colours end with the first WM_CLOSE (listview/cellColours.h), so a window that stays paints its
      // watched rows again.
      if (!mayCloseWithWatchList()) {
        highlightWatchedRows(readResultRows(scanCentrePoint()));
        return 0;
      }
      keepChoicesAtClose();
      if (ClosingEndsProgram) endProgramAtClose();
      break;
    case WM_QUERYENDSESSION:
      // Windows is logging off or shutting down: the same question as the close box, since the window
      // gets no WM_CLOSE then. 取消 keeps Windows from ending the session.
      if (!mayCloseWithWatchList()) return FALSE;
      keepChoicesAtClose();
      return TRUE;
    case WM_DESTROY:
      stopKeepingChoices();
      stopOptionalColumns();
      stopRowTip();
      removeControlHelp();
      forgetControls();
      setMainWindow(nullptr);
      FocusedControl = nullptr;
      Sizable = false;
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

// The program's icon (app/vantelo.ico) at the given size, shared by the system; Windows' default
// application icon in a module built without the program's resources.
HICON programIcon(HINSTANCE instance, int size) {
  auto icon =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(VANTELO_ICON_ID), IMAGE_ICON, size, size, LR_SHARED));
  return icon ? icon : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
}

bool registerMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  // The large icon for Alt+Tab, the small one for the caption and the taskbar.
  windowClass.hIcon = programIcon(instance, GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = programIcon(instance, GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = MainWindowClass;
  return registerWindowClass(windowClass);
}

}  // namespace

HWND createMainWindow(HINSTANCE instance) {
  initCommonControls(ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES);
  if (!registerMainWindowClass(instance)) return nullptr;
  registerProgramCommands();
  // What the parts below the window hand back up to it: the scan's wait delivers messages as the
  // message loop does, and every change of the rows redraws the radar.
  setScanMessageDelivery(dispatchUiMessage);
  subscribeToRows(RowsReader::Radar, {.rowsChanged = radarRowsChanged});
  // The 视图 choices of a list tool, applied by the parts that own what they change.
  whenViewChoiceChanges(SizableWindowChoice, setMainWindowSizable);
  whenViewChoiceChanges(KeepSortChoice, setKeepingSort);
  whenViewChoiceChanges(MultiSelectChoice, setSeveralRowsSelectable);
  // Made centred at its 96-DPI size, then sized for the DPI of the monitor it is on, which needs the
  // window, and centred again.
  HWND window = CreateWindowExW(WindowExtendedStyle, MainWindowClass, toWide(MainWindowCaption).c_str(), WindowStyle,
                                (GetSystemMetrics(SM_CXSCREEN) - OuterWidth) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - OuterHeight) / 2, OuterWidth, OuterHeight, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return nullptr;
  const SIZE outer = outerSizeAt(WindowDpi);
  SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  return window;
}

void setMainWindowSizable(bool sizable) {
  HWND window = mainWindow();
  if (!window || sizable == Sizable) return;
  // A maximised window goes back to its size first, so that the fixed border gets a window of its own.
  if (!sizable && IsZoomed(window)) ShowWindow(window, SW_RESTORE);
  RECT client{};
  GetClientRect(window, &client);
  Sizable = sizable;
  const DWORD style = sizable ? SizableWindowStyle : WindowStyle;
  const DWORD kept = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & ~SizableWindowStyle;
  SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(kept | style));
  // Sizable: the client area stays as it is in the wider border; fixed: the fixed window's size.
  const SIZE outer = sizable ? outerSizeForClient(client.right, client.bottom, style, WindowExtendedStyle, WindowDpi)
                             : outerSizeAt(WindowDpi);
  SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Back at the fixed size every control is where the table puts it.
  layOutForSize(window);
}

bool mainWindowSizable() { return Sizable; }

int runProgram(HINSTANCE instance, int showCommand) {
  loadMapDataHost();
  // WinHTTP and the TLS stack get ready on a thread of their own while the window comes up, so that
  // the first scan costs what the next one does.
  prepareWebRequests();
  HWND window = createMainWindow(instance);
  if (!window) return 1;
  ClosingEndsProgram = true;
  restoreKeptChoices();
  ShowWindow(window, firstShowCommand(showCommand));
  UpdateWindow(window);
  return runMessageLoop(dispatchUiMessage);
}
