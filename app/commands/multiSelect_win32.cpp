// The result list's selection of several rows: the list view's own LVS_SINGLESEL style turned off and
// on, select-all, and the copy of the selected rows.
#include "app/commands/multiSelect.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "app/commands/spreadsheetText.h"
#include "app/results/resultColumns.h"
#include "app/results/rowsChanged.h"
#include "app/ui/clipboard.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"
#include "listview/redrawSuspended.h"
#include "text/codePage.h"

namespace {

bool severalSelectable() {
  HWND list = controlWindow(ResultList);
  return list && !(GetWindowLongW(list, GWL_STYLE) & LVS_SINGLESEL);
}

int nextRow(HWND list, int after, UINT which) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), which));
}

bool rowSelected(HWND list, int row) {
  return row >= 0 && (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED);
}

void setRowSelected(HWND list, int row, bool selected) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string columnTitle(HWND list, int column) {
  wchar_t title[256] = {};
  LVCOLUMNW item{};
  item.mask = LVCF_TEXT;
  item.pszText = title;
  item.cchTextMax = static_cast<int>(std::size(title));
  if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return {};
  return fromWide(title);
}

// The result list and its procedure behind the one of prepareSelectionInput.
HWND SelectionList = nullptr;
WNDPROC SelectionListProc = nullptr;

// More rows selected than this, a click or a moving key repaints the list whole once instead of row by row.
constexpr LRESULT ManySelected = 64;

// The input with which the list changes its selection by itself. (A double click, the keys of the
// program's commands and the right button's menu are left out: their boxes and menus must find the
// list painting as always.)
bool changesTheSelection(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
      return true;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_SPACE:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

LRESULT CALLBACK selectionInputProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC listProc = SelectionListProc;
  if (message == WM_NCDESTROY && list == SelectionList) {
    SelectionList = nullptr;
    SelectionListProc = nullptr;
  } else if (changesTheSelection(message, wParam) && severalSelectable() &&
             SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) > ManySelected) {
    const RedrawSuspended quiet(list);
    return CallWindowProcW(listProc, list, message, wParam, lParam);
  }
  return listProc ? CallWindowProcW(listProc, list, message, wParam, lParam)
                  : DefWindowProcW(list, message, wParam, lParam);
}

}  // namespace

void prepareSelectionInput(HWND list) {
  if (!list || SelectionList) return;
  SelectionList = list;
  SelectionListProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&selectionInputProc)));
}

void setSeveralRowsSelectable(bool several) {
  HWND list = controlWindow(ResultList);
  if (!list || several == severalSelectable()) return;
  const int kept = oneRowOfTheSelection();
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  SetWindowLongW(list, GWL_STYLE, several ? style & ~LVS_SINGLESEL : style | LVS_SINGLESEL);
  if (!several) {
    for (int row = nextRow(list, -1, LVNI_SELECTED); row >= 0; row = nextRow(list, row, LVNI_SELECTED)) {
      if (row != kept) setRowSelected(list, row, false);
    }
  }
}

int oneRowOfTheSelection() {
  HWND list = controlWindow(ResultList);
  if (!list) return -1;
  if (severalSelectable()) {
    const int focused = nextRow(list, -1, LVNI_FOCUSED);
    if (rowSelected(list, focused)) return focused;
  }
  return nextRow(list, -1, LVNI_SELECTED);
}

void selectAllRows() {
  HWND list = controlWindow(ResultList);
  if (!list || !severalSelectable()) return;
  // Painted once when all are selected: row by row, the list would invalidate each row as it goes.
  const RedrawSuspended quiet(list);
  setRowSelected(list, -1, true);
}

CommandState selectAllRowsState() { return {severalSelectable() && rowCount(ResultList) > 0, false}; }

std::string selectedRowsText() {
  HWND list = controlWindow(ResultList);
  if (!list) return {};
  const int columns = columnCount(ResultList);
  std::vector<std::vector<std::string>> lines(1);
  for (int column = 0; column < columns; ++column) lines[0].push_back(columnTitle(list, column));
  // The table's cells as the last change of the rows read them, in list order, so that thousands of
  // rows are not read again cell by cell; the cells of the columns beyond them from the list.
  const ResultRows rows = resultRowsNow();
  // With every row selected (Ctrl+A) the rows need not be asked one by one.
  const int count = rowCount(ResultList);
  const bool all = SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) == count;
  const auto following = [&](int row) {
    if (!all) return nextRow(list, row, LVNI_SELECTED);
    return row + 1 < count ? row + 1 : -1;
  };
  for (int row = following(-1); row >= 0; row = following(row)) {
    std::vector<std::string>& line = lines.emplace_back();
    const auto index = static_cast<std::size_t>(row);
    for (int column = 0; column < columns; ++column) {
      line.push_back(column < ResultColumnCount && index < rows.rows.size()
                         ? rows.rows[index].cells.*ResultColumns[column].field
                         : cellText(ResultList, row, column));
    }
  }
  return spreadsheetText(lines);
}

void copySelectedRows() {
  if (severalSelectable()) putOnClipboard(mainWindow(), selectedRowsText());
}

CommandState copySelectedRowsState() {
  const bool several = severalSelectable();
  HWND list = controlWindow(ResultList);
  const bool anySelected = list && SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) > 0;
  return {.enabled = several && anySelected, .shown = several};
}
