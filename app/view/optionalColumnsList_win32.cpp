// The optional columns in the list. Their cells hold no text of their own (LPSTR_TEXTCALLBACKW): the
// list asks for a cell's text when it draws it (LVN_GETDISPINFOW), and the text is worked out from the
// row's cells then. So a countdown needs no writing at all: once a second the column's strip of the
// list is marked for repainting, and the list asks again for the rows it shows.
#include "app/view/optionalColumnsList.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands/windowCommands.h"
#include "app/radar/resultRowFacts.h"
#include "app/results/highlightWatchedRows.h"
#include "app/results/keptSort.h"
#include "app/results/resultColumns.h"
#include "app/results/resultRowsReader.h"
#include "app/results/rowsChanged.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/dpiScale.h"
#include "app/ui/menus.h"
#include "app/ui/windowDpi.h"
#include "app/view/optionalColumns.h"
#include "listview/cellColours.h"
#include "listview/redrawSuspended.h"
#include "listview/sortByColumn.h"
#include "text/codePage.h"

namespace {

constexpr int OptionalCount = static_cast<int>(std::size(OptionalColumns));
constexpr UINT CountdownMilliseconds = 1000;
// The text of a time that has passed: a mid grey that keeps a contrast of 4.5:1 both on the white of a
// row and on the black of a watched one (the system's grey text colour is lighter on some systems).
constexpr COLORREF PassedTimeGrey = 0x767676;

// The list the columns are in, null while there is none; which of them it shows; the countdown's
// thread timer while a column that counts down is shown, else 0.
HWND List = nullptr;
bool Shown[OptionalCount] = {};
UINT_PTR CountdownTimer = 0;

// The list column of optional column `optional`, or -1 while it is not shown.
int listColumnOf(int optional) {
  if (!Shown[optional]) return -1;
  return ResultColumnCount + static_cast<int>(std::count(Shown, Shown + optional, true));
}

// The optional column in list column `column`, or -1.
int optionalAt(int column) {
  for (int optional = 0; optional < OptionalCount; ++optional) {
    if (listColumnOf(optional) == column) return optional;
  }
  return -1;
}

void askForText(int row, int column) {
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(List, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

// Marks the strips of the columns that count down for repainting, below the header; the list then asks
// for the texts of the rows in sight.
void repaintCountingColumns() {
  HWND header = ListView_GetHeader(List);
  RECT client{};
  GetClientRect(List, &client);
  RECT headerPlace{};
  if (header && GetWindowRect(header, &headerPlace))
    MapWindowPoints(nullptr, List, reinterpret_cast<POINT*>(&headerPlace), 2);
  for (int optional = 0; optional < OptionalCount; ++optional) {
    if (!OptionalColumns[optional].countsDown || !Shown[optional]) continue;
    RECT strip{};
    if (!Header_GetItemRect(header, listColumnOf(optional), &strip)) continue;
    MapWindowPoints(header, List, reinterpret_cast<POINT*>(&strip), 2);
    strip.top = std::max(client.top, headerPlace.bottom);
    strip.bottom = client.bottom;
    if (strip.right > strip.left && strip.bottom > strip.top) InvalidateRect(List, &strip, FALSE);
  }
}

void CALLBACK onCountdownTick(HWND, UINT, UINT_PTR, DWORD) {
  if (!List || !IsWindow(List)) return;
  HWND window = GetAncestor(List, GA_ROOT);
  if (!IsWindowVisible(window) || IsIconic(window) || ListView_GetItemCount(List) == 0) return;
  repaintCountingColumns();
}

void updateCountdown() {
  bool counting = false;
  for (int optional = 0; optional < OptionalCount; ++optional)
    counting |= Shown[optional] && OptionalColumns[optional].countsDown;
  if (counting && !CountdownTimer) {
    CountdownTimer = SetTimer(nullptr, 0, CountdownMilliseconds, onCountdownTick);
  } else if (!counting && CountdownTimer) {
    KillTimer(nullptr, CountdownTimer);
    CountdownTimer = 0;
  }
}

void show(int optional, bool on) {
  if (!List || !IsWindow(List) || Shown[optional] == on) return;
  if (on) {
    Shown[optional] = true;
    const int column = listColumnOf(optional);
    const OptionalColumn& shown = OptionalColumns[optional];
    insertListColumn(List, column, shown.choice->text, scaleForDpi(shown.width, dpiOfWindow(List)));
    const int rows = ListView_GetItemCount(List);
    for (int row = 0; row < rows; ++row) askForText(row, column);
  } else {
    SendMessageW(List, LVM_DELETECOLUMN, static_cast<WPARAM>(listColumnOf(optional)), 0);
    Shown[optional] = false;
  }
  updateCountdown();
  // The cell colours belong to row and column positions: the watched rows are painted again across the
  // columns as they stand now.
  if (ListView_GetItemCount(List) > 0) {
    const RedrawSuspended quiet(List);
    clearCellColours(List);
    lookAtResultRowsNow([](const ResultRows& rows) { highlightWatchedRows(rows); });
  }
}

template <int Optional>
void showColumn(bool on) {
  show(Optional, on);
}

template <int... Optional>
void followChoices(std::integer_sequence<int, Optional...>) {
  (whenViewChoiceChanges(*OptionalColumns[Optional].choice, showColumn<Optional>), ...);
}

// The values of an optional column for the rows, all at one moment.
std::vector<double> sortValuesOf(int optional, const ResultRows& rows) {
  const std::int64_t now = clockSeconds();
  std::vector<double> values;
  values.reserve(rows.rows.size());
  for (const ResultRowReading& row : rows.rows) {
    values.push_back(OptionalColumns[optional].sortValue(rowFactsOf(row, rows.centre, now)));
  }
  return values;
}

// A click on an optional column's title: the rows by the column's values.
void sortByOptionalColumn(HWND list, int column) {
  const int optional = optionalAt(column);
  if (optional < 0) {
    sortByColumn(list, column, 1);
    return;
  }
  std::vector<double> values;
  lookAtResultRowsNow([&](const ResultRows& rows) { values = sortValuesOf(optional, rows); });
  sortByValues(list, column, values);
}

// The same sort again in its direction, for 保持排序 (app/results/keptSort.h): the rows a scan has just
// put in the list, around its centre.
bool sortByOptionalColumnAgain(HWND list, int column, bool ascending, std::vector<int>* order) {
  const int optional = optionalAt(column);
  if (optional < 0) return false;
  sortByValuesInDirection(list, column, sortValuesOf(optional, readResultRows(scanCentrePoint())), ascending, order);
  return true;
}

LRESULT answerText(NMLVDISPINFOW& info) {
  const int optional = optionalAt(info.item.iSubItem);
  if (optional < 0 || !(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return 0;
  const std::wstring text = toWide(OptionalColumns[optional].text(resultRowFacts(info.item.iItem, scanCentrePoint())));
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(info.item.cchTextMax - 1));
  text.copy(info.item.pszText, length);
  info.item.pszText[length] = L'\0';
  return 0;
}

LRESULT answerDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      // Under the cell colours the cell has its colours already; else every cell gets the list's own,
      // so that the grey of one cell does not carry over to the next.
      if (!parentSubclassed()) {
        draw.clrText = ListView_GetTextColor(List);
        draw.clrTextBk = ListView_GetTextBkColor(List);
      }
      const int optional = optionalAt(draw.iSubItem);
      if (optional >= 0 && OptionalColumns[optional].countsDown &&
          timePassed(resultRowFacts(static_cast<int>(draw.nmcd.dwItemSpec), scanCentrePoint()))) {
        draw.clrText = PassedTimeGrey;
      }
      return CDRF_DODEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace

void prepareOptionalColumns(HWND list) {
  stopOptionalColumns();
  List = list;
  followChoices(std::make_integer_sequence<int, OptionalCount>());
  setOptionalColumnSort(sortByOptionalColumn);
  setColumnResort(sortByOptionalColumnAgain);
  for (int optional = 0; optional < OptionalCount; ++optional) {
    if (viewChoiceOn(*OptionalColumns[optional].choice)) show(optional, true);
  }
}

void stopOptionalColumns() {
  std::fill(Shown, Shown + OptionalCount, false);
  updateCountdown();
  List = nullptr;
}

std::optional<LRESULT> answerOptionalColumns(NMHDR& header) {
  if (!List || header.hwndFrom != List || std::none_of(Shown, Shown + OptionalCount, [](bool on) { return on; })) {
    return std::nullopt;
  }
  switch (header.code) {
    case LVN_INSERTITEM: {
      const int row = reinterpret_cast<const NMLISTVIEW&>(header).iItem;
      for (int optional = 0; optional < OptionalCount; ++optional) {
        if (Shown[optional]) askForText(row, listColumnOf(optional));
      }
      return 0;
    }
    case LVN_GETDISPINFOW:
      return answerText(reinterpret_cast<NMLVDISPINFOW&>(header));
    case NM_CUSTOMDRAW:
      return answerDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    default:
      return std::nullopt;
  }
}

bool showResultHeaderMenu(HWND clicked, LPARAM at) {
  if (!List || !clicked) return false;
  HWND header = ListView_GetHeader(List);
  RECT place{};
  if (!header || !GetWindowRect(header, &place)) return false;
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  const bool fromKeys = point.x == -1 && point.y == -1;
  // The header's own right click comes as the header's; a list view may also pass it on as its own.
  if (clicked != header && !(clicked == List && !fromKeys && PtInRect(&place, point))) return false;
  if (fromKeys) point = {place.left, place.bottom};
  showCommandMenu(MenuPlace::ResultHeader, GetAncestor(List, GA_ROOT), point);
  return true;
}

int optionalColumnIndex(const ViewChoice& choice) {
  for (int optional = 0; optional < OptionalCount; ++optional) {
    if (OptionalColumns[optional].choice == &choice) return listColumnOf(optional);
  }
  return -1;
}
