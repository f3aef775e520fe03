// The list-view window of the tests.
#include "tests/listview/listViewWindow.h"

#include <cstdlib>

#include "listview/cellColourRegistry.h"
#include "listview/cellColours.h"
#include "text/codePage.h"

// Shared by both window procedures below and by the tests. Each new ListViewWindow starts it
// afresh, so creating a second window also wipes what the first has logged, while the first goes
// on writing to it.
ParentLog Seen;

namespace {

constexpr wchar_t ParentClass[] = L"VanteloListViewTestParent";
// One variable serves each list in turn, since all are created from the same control class and so
// start with the same procedure.
WNDPROC ListOwnProc = nullptr;

// The list's messages pass here first, so that the tests can count its hides and shows.
LRESULT CALLBACK listCountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) (wParam ? Seen.listShows : Seen.listHides)++;
  return CallWindowProcW(ListOwnProc, window, message, wParam, lParam);
}

void noteClose(HWND window) {
  // Only the first of the two messages is recorded. The default handling of WM_CLOSE destroys the
  // window, so WM_DESTROY arrives while WM_CLOSE is still being handled and would otherwise
  // overwrite the state seen at close.
  if (Seen.sawClose || Seen.sawDestroy) return;
  Seen.subclassedAtClose = parentSubclassed();
  Seen.rulesAtClose = !RegisteredLists.empty();
  // Reads the procedure installed at this moment, so it is true only if any subclassing was undone
  // before the message was passed on.
  Seen.ownProcedureAtClose = GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(parentOwnProc);
}

}  // namespace

LRESULT CALLBACK parentOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.code != static_cast<UINT>(NM_CUSTOMDRAW)) break;
      const auto& draw = *reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
      // The sender is checked first because a button sends the shorter NMCUSTOMDRAW, which lacks
      // the list-view members read below. The stage must match exactly: a plain CDDS_ITEMPREPAINT
      // from the list counts among the others.
      if (GetDlgCtrlID(header.hwndFrom) == 1 && draw.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        Seen.cells.push_back({draw.nmcd.dwItemSpec, draw.iSubItem, draw.clrText, draw.clrTextBk});
      } else {
        ++Seen.otherCustomDraws;
      }
      return Seen.answerRecognisably ? ParentCustomDrawAnswer : CDRF_DODEFAULT;
    }
    case WM_CLOSE:
      noteClose(window);
      // Set after noteClose, which records nothing once either flag is true.
      Seen.sawClose = true;
      break;
    case WM_DESTROY:
      noteClose(window);
      Seen.sawDestroy = true;
      // No quit message is posted, so the thread can go on to create the next test's window.
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

ListViewWindow::ListViewWindow(int columns, int left, int top) {
  // A window class can be registered only once per process, so the static runs this for the first
  // window and later ones reuse the result. On failure the handles stay null.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = parentOwnProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ParentClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) return;
  Seen = {};
  parent_ = CreateWindowExW(0, ParentClass, L"list", WS_POPUP | WS_CLIPCHILDREN, left, top, 600, 420, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  list_ = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 0, 0, 560, 360,
                          parent_, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  button_ = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 565, 0, 30, 30, parent_,
                            reinterpret_cast<HMENU>(2), nullptr, nullptr);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // Fixed colours keep the pixel checks independent of the system's colour settings.
  SendMessageW(list_, LVM_SETTEXTCOLOR, 0, 0x000000);
  SendMessageW(list_, LVM_SETTEXTBKCOLOR, 0, 0xFFFFFF);
  SendMessageW(list_, LVM_SETBKCOLOR, 0, 0xFFFFFF);
  for (int index = 0; index < columns; ++index) {
    std::wstring title = L"列" + std::to_wstring(index);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    column.cx = 100;
    column.pszText = title.data();
    SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
  }
  // Comes last, so that messages from creating and filling the list are not counted as hides or
  // shows.
  ListOwnProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listCountingProc)));
}

ListViewWindow::~ListViewWindow() {
  // A test may already have destroyed the window itself. Destroying the parent takes the list and
  // button with it.
  if (parent_ && IsWindow(parent_)) DestroyWindow(parent_);
  pumpMessages();
}

void ListViewWindow::addRow(const std::vector<std::string>& cells) {
  const int row = rows();
  for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
    std::wstring text = toWide(cells[static_cast<std::size_t>(column)]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text.data();
    // Column 0 creates the item and the later columns fill in its texts, so the order matters and
    // an empty vector adds no row.
    SendMessageW(list_, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
  }
}

std::string ListViewWindow::cell(int row, int column) const {
  wchar_t buffer[512] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 512;
  const auto length = SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return fromWide(std::wstring_view(buffer, static_cast<std::size_t>(length)));
}

std::vector<std::string> ListViewWindow::column(int index) const {
  std::vector<std::string> texts;
  for (int row = 0; row < rows(); ++row) texts.push_back(cell(row, index));
  return texts;
}

int ListViewWindow::rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }

void ListViewWindow::showAndPaint() {
  ShowWindow(parent_, SW_SHOWNOACTIVATE);
  RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpMessages();
  UpdateWindow(list_);
  // GDI may batch drawing calls; flushing them lets a following capture find the finished pixels
  // on the screen.
  GdiFlush();
}

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A quit message is dropped rather than ending the loop, so the messages behind it are still
    // dispatched.
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::vector<COLORREF> capture(HWND window, const RECT& area) {
  // Read from the screen, where the drawing has landed, rather than from the window's own surface.
  POINT origin{area.left, area.top};
  ClientToScreen(window, &origin);
  std::vector<COLORREF> pixels;
  HDC screen = GetDC(nullptr);
  // The right and bottom edges are excluded, as usual for a RECT; an empty area gives no pixels.
  for (int y = 0; y < area.bottom - area.top; ++y) {
    for (int x = 0; x < area.right - area.left; ++x) pixels.push_back(GetPixel(screen, origin.x + x, origin.y + y));
  }
  ReleaseDC(nullptr, screen);
  return pixels;
}

RECT cellArea(HWND list, int row, int column) {
  RECT cell{};
  // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top holds the column, left the
  // part wanted. For column 0, LVIR_BOUNDS would return the whole row, hence LVIR_LABEL.
  cell.top = column;
  cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  InflateRect(&cell, -1, -1);
  return cell;
}

int countExactly(const std::vector<COLORREF>& pixels, COLORREF colour) {
  int count = 0;
  for (COLORREF pixel : pixels) count += pixel == colour;
  return count;
}

int countNear(const std::vector<COLORREF>& pixels, COLORREF colour) {
  int count = 0;
  for (COLORREF pixel : pixels) {
    bool similar = true;
    for (int shift : {0, 8, 16}) {
      // Shifts 0, 8 and 16 pick out red, green and blue. The casts to int keep the difference
      // signed. Against white, a channel of 0xCF still passes (0xFF - 0xCF = 0x30) and 0xCE does
      // not, so text softened by smoothing can count.
      similar = similar &&
                std::abs(static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(colour >> shift & 0xFF)) <= 0x30;
    }
    count += similar;
  }
  return count;
}
