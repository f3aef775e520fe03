// The Win32 side of the cell colours: subclassing the parent window, the custom-draw stages, and the
// repaint. The rules themselves live in the portable registry (listview/cellColourRegistry.h).
//
// The parent is a Unicode window, so its procedure is replaced with SetWindowLongPtrW and called with
// CallWindowProcW. The A forms would make the system hand the window its text messages in the ANSI
// code page, which would garble every Chinese text on a system whose code page is not 936.
#include "listview/cellColours.h"

#include <commctrl.h>

#include "listview/cellColourRegistry.h"
#include "listview/redrawSuspended.h"

namespace {

// True while the parent window runs cellColourWindowProc.
bool ParentSubclassed = false;
// The parent window's procedure as it was before cellColourWindowProc replaced it.
WNDPROC PreviousWindowProc = nullptr;

OwnColours ownColoursOf(HWND list) {
  return {static_cast<Colour>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)),
          static_cast<Colour>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0))};
}

// Hiding the list and showing it again has it redrawn completely. While its redrawing is suspended
// (a batch of rows and colours) nothing is drawn, and the end of the suspension repaints it whole, so
// the hiding and showing, which costs about a millisecond a cell under Wine, is left out.
void repaint(HWND list) {
  if (redrawSuspended(list)) return;
  ShowWindow(list, SW_HIDE);
  ShowWindow(list, SW_SHOW);
}

LRESULT passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(PreviousWindowProc, window, message, wParam, lParam);
}

LRESULT onNotify(HWND window, WPARAM wParam, LPARAM lParam) {
  const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
  if (header.code != static_cast<UINT>(NM_CUSTOMDRAW)) return passOn(window, WM_NOTIFY, wParam, lParam);
  const ListColourRegistry* record = findListRecord(header.hwndFrom);
  if (!record) return passOn(window, WM_NOTIFY, wParam, lParam);

  NMLVCUSTOMDRAW& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
  switch (drawStepFor(draw.nmcd.dwDrawStage)) {
    case DrawStep::AskForEachItem:
      return NotifyItemDraw;
    case DrawStep::ColourCell: {
      const OwnColours colours = cellColours(*record, static_cast<std::int32_t>(draw.nmcd.dwItemSpec), draw.iSubItem,
                                             ownColoursOf(header.hwndFrom));
      draw.clrText = colours.text;
      draw.clrTextBk = colours.back;
      return passOn(window, WM_NOTIFY, wParam, lParam);
    }
    case DrawStep::PassOn:
      break;
  }
  return passOn(window, WM_NOTIFY, wParam, lParam);
}

}  // namespace

void setCellColour(HWND parentWindow, HWND list, int row, int column, COLORREF textColour, COLORREF backColour) {
  if (!ParentSubclassed) {
    // Taken without a check: a window that refuses the new procedure simply draws without colours.
    PreviousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(parentWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(cellColourWindowProc)));
    ParentSubclassed = true;
  }
  storeCellColour(list, row, column, textColour, backColour, ownColoursOf(list));
  repaint(list);
}

void clearCellColours(HWND list) {
  if (!ParentSubclassed) return;
  if (!dropListRules(list)) return;
  repaint(list);
}

LRESULT CALLBACK cellColourWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
    case WM_DESTROY: {
      // Whichever comes first ends the colours; the later one goes straight to the restored procedure.
      ParentSubclassed = false;
      releaseRegisteredLists();
      const WNDPROC previous = PreviousWindowProc;
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    case WM_NOTIFY:
      return onNotify(window, wParam, lParam);
    default:
      return passOn(window, message, wParam, lParam);
  }
}

bool parentSubclassed() { return ParentSubclassed; }
