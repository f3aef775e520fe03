// The control layer over window messages. The table of form names and window handles is the module's
// one piece of state; the UI thread writes it when the window is created and destroyed, and the
// worker thread may read it, so its handles are atomic.
#include "app/ui/controls.h"

#include <commctrl.h>

#include <array>
#include <atomic>
#include <climits>

#include "text/codePage.h"

namespace {

struct RegisteredControl {
  std::string formName;
  std::atomic<HWND> window{nullptr};
};

// Enough room for the main window's controls; entries are reused by name.
std::array<RegisteredControl, 24> Controls;
std::atomic<int> ControlCount{0};

// The UTF-16 form of the cell text being written: one buffer for all the cells of a fill. The result
// list operations run on the UI thread only.
std::wstring CellTextBuffer;

RegisteredControl* findControl(FormName control) {
  const int count = ControlCount.load();
  for (int k = 0; k < count; ++k) {
    if (Controls[k].formName == control.text()) return &Controls[k];
  }
  return nullptr;
}

std::wstring windowText(HWND window) {
  // The user may type between the two messages: a buffer one character longer than the length asked
  // for shows whether the text grew meanwhile, and then it is read again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 2, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (copied <= length) {
      text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
      return text;
    }
  }
  return {};
}

}  // namespace

void registerControl(FormName control, HWND window) {
  if (RegisteredControl* known = findControl(control)) {
    known->window.store(window);
    return;
  }
  const int count = ControlCount.load();
  if (count >= static_cast<int>(Controls.size())) return;
  Controls[count].formName = std::string(control.text());
  Controls[count].window.store(window);
  ControlCount.store(count + 1);
}

void forgetControls() {
  const int count = ControlCount.load();
  for (int k = 0; k < count; ++k) Controls[k].window.store(nullptr);
}

HWND controlWindow(FormName control) {
  const RegisteredControl* known = findControl(control);
  return known ? known->window.load() : nullptr;
}

void setControlEnabled(FormName control, bool enabled) {
  if (HWND window = controlWindow(control)) EnableWindow(window, enabled ? TRUE : FALSE);
}

bool controlEnabled(FormName control) {
  HWND window = controlWindow(control);
  return window && IsWindowEnabled(window);
}

void setControlVisible(FormName control, bool visible) {
  if (HWND window = controlWindow(control)) ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

bool controlVisible(FormName control) {
  HWND window = controlWindow(control);
  return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string controlText(FormName control) {
  HWND window = controlWindow(control);
  return window ? fromWide(windowText(window)) : std::string();
}

void setControlText(FormName control, std::string_view text) {
  HWND window = controlWindow(control);
  if (!window) return;
  const std::wstring wide = toWide(text);
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int rowCount(FormName list) {
  HWND window = controlWindow(list);
  return window ? static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

int columnCount(FormName list) {
  HWND window = controlWindow(list);
  if (!window) return 0;
  HWND header = reinterpret_cast<HWND>(SendMessageW(window, LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void deleteAllRows(FormName list) {
  if (HWND window = controlWindow(list)) SendMessageW(window, LVM_DELETEALLITEMS, 0, 0);
}

int appendRow(FormName list) {
  HWND window = controlWindow(list);
  if (!window) return -1;
  wchar_t empty[1] = {L'\0'};
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = empty;
  return static_cast<int>(SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

int appendRowWithCells(FormName list, std::span<const std::string> cells, std::intptr_t value) {
  HWND window = controlWindow(list);
  if (!window) return -1;
  toWideInto(cells.empty() ? std::string_view() : std::string_view(cells[0]), CellTextBuffer);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.lParam = static_cast<LPARAM>(value);
  item.iItem = INT_MAX;  // past the end: the row goes last
  item.pszText = CellTextBuffer.data();
  const int row = static_cast<int>(SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return -1;
  for (std::size_t column = 1; column < cells.size(); ++column) {
    toWideInto(cells[column], CellTextBuffer);
    LVITEMW cell{};
    cell.iSubItem = static_cast<int>(column);
    cell.pszText = CellTextBuffer.data();
    SendMessageW(window, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  }
  return row;
}

void setCellText(FormName list, int row, int column, std::string_view text) {
  HWND window = controlWindow(list);
  if (!window) return;
  toWideInto(text, CellTextBuffer);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = CellTextBuffer.data();
  SendMessageW(window, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string cellText(FormName list, int row, int column) {
  HWND window = controlWindow(list);
  if (!window) return {};
  // LVM_GETITEMTEXT reports only how much it copied; grow the buffer until the text fits.
  for (std::size_t size = 256; size <= (1u << 24); size *= 4) {
    std::wstring buffer(size, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(size);
    const auto copied = static_cast<std::size_t>(
        SendMessageW(window, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (copied + 1 < size) {
      buffer.resize(copied);
      return fromWide(buffer);
    }
  }
  return {};
}

int selectedRow(FormName list) {
  HWND window = controlWindow(list);
  if (!window) return -1;
  return static_cast<int>(SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void selectRow(FormName list, int row) {
  HWND window = controlWindow(list);
  if (!window || row < 0 || row >= static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0))) return;
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED;
  SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  LVITEMW chosen{};
  chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&chosen));
  SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

std::intptr_t rowValue(FormName list, int row) {
  HWND window = controlWindow(list);
  if (!window) return 0;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(window, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<std::intptr_t>(item.lParam);
}

void insertListColumn(HWND list, int index, std::string_view title, int width) {
  std::wstring text = toWide(title);
  LVCOLUMNW item{};
  item.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
  item.fmt = LVCFMT_LEFT;
  item.cx = width;
  item.pszText = text.data();
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
