// The peer of the scan benchmark: a bare program's way of filling a list view. A top-level window
// with a report-style list view of the result list's place, size, style and columns; the rows go in
// with redrawing off and the list is repainted once. Nothing of the program is used here.
#include "bench/scan/plainListFill.h"

#include <commctrl.h>

namespace {

constexpr wchar_t PlainWindowClass[] = L"VanteloBenchPlainFill";

LRESULT CALLBACK plainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

PlainListFill::PlainListFill(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = plainWindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = PlainWindowClass;
  RegisterClassW(&windowClass);
  window_ = CreateWindowExW(0, PlainWindowClass, L"plain fill", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 700, 0, 670,
                            522, nullptr, nullptr, instance, nullptr);
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | WS_CLIPSIBLINGS, 8, 88, 536,
                          400, window_, nullptr, instance, nullptr);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const int widths[] = {50, 100, 120, 120, 120};
  for (int column = 0; column < 5; ++column) {
    wchar_t title[] = L"column";
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH;
    item.pszText = title;
    item.cx = widths[column];
    SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  }
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

PlainListFill::~PlainListFill() {
  if (window_) DestroyWindow(window_);
}

void PlainListFill::clear() {
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  UpdateWindow(list_);
}

void PlainListFill::fill(const std::vector<std::array<std::wstring, 5>>& rows) {
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  int index = 0;
  for (const auto& cells : rows) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(cells[0].c_str());
    const int row = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (int column = 1; column < 5; ++column) {
      LVITEMW cell{};
      cell.iSubItem = column;
      cell.pszText = const_cast<wchar_t*>(cells[column].c_str());
      SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
    ++index;
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(list_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  UpdateWindow(list_);
}
