// The row tip: a tracking tooltip placed below the pointer, shown after a pause on a row, moved to the
// next row as the pointer goes there, hidden when the pointer leaves the rows or the user clicks,
// scrolls or types. While it shows its text is brought up to date once a second (the time left counts
// down). The list's messages are watched through a subclass of the list (SetWindowSubclass).
#include "app/view/rowTip.h"

#include <commctrl.h>

#include <string>

#include "app/radar/resultRowFacts.h"
#include "app/scan/scan.h"
#include "text/codePage.h"

namespace {

constexpr UINT_PTR SubclassId = 0x5254;  // "RT"
constexpr UINT_PTR ShowTimer = 0x5254;
constexpr UINT_PTR ToolId = 1;
constexpr UINT RefreshMilliseconds = 1000;
// Beyond the list's own tip's pause, so that where that tip shows it has asked for its text first.
constexpr UINT LaterThanTheListsTip = 250;

struct RowTipState {
  HWND list = nullptr;
  HWND tip = nullptr;
  int row = -1;            // the row under the pointer, or -1
  bool shown = false;      // the tip shows now
  bool leftAlone = false;  // not for this row: the list shows its own tip, or the user clicked or typed
  bool tracking = false;   // WM_MOUSELEAVE asked for
  std::wstring text;       // the text shown
};
RowTipState Tip;

TOOLINFOW toolInfo(wchar_t* text) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = Tip.list;
  tool.uId = ToolId;
  tool.lpszText = text;
  return tool;
}

// The pause before the tip shows: the list's own tooltip's, and a little more.
UINT showPause() {
  UINT pause = GetDoubleClickTime();
  if (HWND own = ListView_GetToolTips(Tip.list)) {
    const auto initial = static_cast<int>(SendMessageW(own, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    if (initial > 0) pause = static_cast<UINT>(initial);
  }
  return pause + LaterThanTheListsTip;
}

// The row under the pointer now, or -1.
int rowUnderPointer() {
  POINT pointer{};
  if (!GetCursorPos(&pointer) || WindowFromPoint(pointer) != Tip.list) return -1;
  ScreenToClient(Tip.list, &pointer);
  LVHITTESTINFO hit{};
  hit.pt = pointer;
  const auto row = static_cast<int>(SendMessageW(Tip.list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return (hit.flags & LVHT_ONITEM) ? row : -1;
}

void hide() {
  KillTimer(Tip.list, ShowTimer);
  if (!Tip.shown) return;
  wchar_t none[1] = {L'\0'};
  TOOLINFOW tool = toolInfo(none);
  SendMessageW(Tip.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  Tip.shown = false;
}

// Gives the tip the text of its row (when that changed), and shows it below the pointer unless it shows.
void show() {
  std::wstring text = toWide(resultRowInfoTip(Tip.row, scanCentrePoint()));
  if (text.empty()) {
    hide();
    return;
  }
  if (!Tip.shown || text != Tip.text) {
    Tip.text = std::move(text);
    TOOLINFOW tool = toolInfo(Tip.text.data());
    SendMessageW(Tip.tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  if (!Tip.shown) {
    POINT pointer{};
    GetCursorPos(&pointer);
    SendMessageW(Tip.tip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(pointer.x, pointer.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3));
    TOOLINFOW tool = toolInfo(Tip.text.data());
    SendMessageW(Tip.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    Tip.shown = true;
  }
  SetTimer(Tip.list, ShowTimer, RefreshMilliseconds, nullptr);
}

// The pointer is on `row` (-1: on no row): a new row is waited for, or followed at once while the tip
// shows.
void pointerOn(int row) {
  if (row == Tip.row) return;
  Tip.row = row;
  Tip.leftAlone = false;
  if (row < 0) {
    hide();
  } else if (Tip.shown) {
    hide();
    show();
  } else {
    SetTimer(Tip.list, ShowTimer, showPause(), nullptr);
  }
}

void onTimer() {
  const int row = rowUnderPointer();
  if (row != Tip.row || Tip.leftAlone || row < 0) {
    if (row != Tip.row) pointerOn(row);
    if (Tip.leftAlone || row < 0) hide();
    return;
  }
  show();
}

LRESULT CALLBACK rowTipListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_MOUSEMOVE: {
      if (!Tip.tracking) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, list, 0};
        Tip.tracking = TrackMouseEvent(&track) != FALSE;
      }
      LVHITTESTINFO hit{};
      hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const auto row = static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      pointerOn((hit.flags & LVHT_ONITEM) ? row : -1);
      break;
    }
    case WM_MOUSELEAVE:
      Tip.tracking = false;
      Tip.row = -1;
      hide();
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_VSCROLL:
    case WM_HSCROLL:
      Tip.leftAlone = true;
      hide();
      break;
    case WM_TIMER:
      if (wParam == ShowTimer) {
        onTimer();
        return 0;
      }
      break;
    case WM_NCDESTROY:
      stopRowTip();
      break;
    default:
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void prepareRowTip(HWND list) {
  stopRowTip();
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(list, GA_ROOT),
                             nullptr, nullptr, nullptr);
  if (!tip) return;
  if (!SetWindowSubclass(list, rowTipListProc, SubclassId, 0)) {
    DestroyWindow(tip);
    return;
  }
  Tip.list = list;
  Tip.tip = tip;
  wchar_t none[1] = {L'\0'};
  TOOLINFOW tool = toolInfo(none);
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void stopRowTip() {
  if (Tip.list) {
    KillTimer(Tip.list, ShowTimer);
    RemoveWindowSubclass(Tip.list, rowTipListProc, SubclassId);
  }
  if (Tip.tip && IsWindow(Tip.tip)) DestroyWindow(Tip.tip);
  Tip = {};
}

void listShowsItsInfoTip(int row) {
  if (row != Tip.row) return;
  Tip.leftAlone = true;
  hide();
}

HWND rowTipWindow() { return Tip.tip; }
