// The record window: a top-level window owned by the main window, with a report list and a "保存…"
// button. Closing it hides it (a window made anew costs seconds under Wine without a window manager);
// it goes with the main window. A one-second timer rewrites the time-left column while it is shown.
#include "app/export/announcementWindow.h"

#include <windows.h>

#include <commctrl.h>

#include "app/export/atomicFile.h"
#include "app/export/exportFormat.h"
#include "app/export/saveDialog.h"
#include "app/radar/resultRowFacts.h"
#include "app/results/resultRowsReader.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/dpiScale.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/messageBox.h"
#include "app/ui/windowDpi.h"
#include "app/watch/seenCreatures.h"
#include "app/watch/watchMode.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

constexpr int ClientWidth = 640;
constexpr int ClientHeight = 300;
constexpr int ButtonHeight = 26;
constexpr int Margin = 6;
constexpr int ListId = 1;
constexpr int SaveButtonId = 2;
constexpr UINT_PTR RefreshTimer = 1;
constexpr UINT RefreshMilliseconds = 1000;
constexpr std::string_view RecordTitle = "发现记录";

AnnouncementRecord Record(SeenCreatureLimit);
HWND RecordWindow = nullptr;
HWND RecordList = nullptr;
HWND SaveButton = nullptr;
GdiObject<HFONT> RecordFont;

bool sameCreature(const ResultRow& row, const ResultRow& listed) {
  return listed.creatureId == row.creatureId && listed.latitude == row.latitude && listed.longitude == row.longitude &&
         listed.disappearTime == row.disappearTime;
}

// The result list's row of `cells` among the watched rows, or -1.
int listRowOf(const ResultRow& row) {
  const ResultRows reading = readResultRows(scanCentrePoint());
  for (std::size_t listRow = 0; listRow < reading.rows.size(); ++listRow) {
    const ResultRowReading& read = reading.rows[listRow];
    if (read.watched && sameCreature(row, read.cells)) return static_cast<int>(listRow);
  }
  return -1;
}

void setItemText(int item, int column, const std::string& text) {
  std::wstring wide = toWide(text);
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = wide.data();
  SendMessageW(RecordList, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
}

void fillList() {
  if (!RecordList) return;
  SendMessageW(RecordList, WM_SETREDRAW, FALSE, 0);
  SendMessageW(RecordList, LVM_DELETEALLITEMS, 0, 0);
  const std::int64_t now = clockSeconds();
  int item = 0;
  for (const AnnouncementEntry& entry : Record.entries()) {
    const std::array<std::string, RecordColumnCount> texts = recordRowTexts(entry, now);
    std::wstring first = toWide(texts[0]);
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.iItem = item;
    row.pszText = first.data();
    SendMessageW(RecordList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    for (int column = 1; column < RecordColumnCount; ++column) setItemText(item, column, texts[column]);
    ++item;
  }
  SendMessageW(RecordList, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(RecordList, nullptr, TRUE);
}

// Only the time left changes with the clock.
void refreshTimesLeft() {
  const std::int64_t now = clockSeconds();
  int item = 0;
  for (const AnnouncementEntry& entry : Record.entries()) {
    setItemText(item++, RecordColumnCount - 1, recordRowTexts(entry, now)[RecordColumnCount - 1]);
  }
}

void onAnnounced(const std::vector<ResultRow>& rows) {
  const std::int64_t now = clockSeconds();
  std::vector<AnnouncementEntry> entries;
  for (const ResultRow& row : rows) {
    AnnouncementEntry entry;
    entry.firstSeenSeconds = now;
    const int listRow = listRowOf(row);
    entry.form = listRow >= 0 && rowValue(ResultList, listRow) == static_cast<std::intptr_t>(ExpiryForm::Seconds)
                     ? ExpiryForm::Seconds
                     : ExpiryForm::Script;
    ResultRow copy = row;
    entry.cells = cellsInColumnOrder(std::move(copy));
    entries.push_back(std::move(entry));
  }
  Record.add(entries);
  fillList();
}

void selectInResultList(int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= Record.entries().size()) return;
  const AnnouncementEntry& entry = Record.entries()[static_cast<std::size_t>(item)];
  ResultRow row;
  for (int column = 0; column < ResultColumnCount; ++column) row.*ResultColumns[column].field = entry.cells[column];
  const int listRow = listRowOf(row);
  if (listRow < 0) return;
  bringMainWindowToFront();
  selectRow(ResultList, listRow);
}

void saveRecord() {
  const ExportDocument document = recordDocument(Record, scanCentrePoint(), clockSeconds());
  const std::optional<SaveChoice> choice = askWhereToSave(RecordWindow);
  if (!choice) return;
  const std::string failure = writeSavedFile(choice->path, exportFileBytes(document, choice->format));
  if (!failure.empty()) showMessage(failure, MB_ICONERROR);
}

void layOut(int width, int height) {
  const int dpi = dpiOfWindow(RecordWindow);
  const int margin = scaleForDpi(Margin, dpi), button = scaleForDpi(ButtonHeight, dpi);
  SetWindowPos(RecordList, nullptr, 0, 0, width, std::max(0, height - button - 2 * margin), SWP_NOZORDER);
  SetWindowPos(SaveButton, nullptr, margin, height - button - margin, scaleForDpi(90, dpi), button, SWP_NOZORDER);
}

LRESULT CALLBACK recordWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      layOut(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == SaveButtonId && HIWORD(wParam) == BN_CLICKED) saveRecord();
      return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.idFrom == ListId && header.code == NM_DBLCLK) {
        selectInResultList(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam == RefreshTimer) refreshTimesLeft();
      return 0;
    case WM_CLOSE:
      KillTimer(window, RefreshTimer);
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_DESTROY:
      RecordWindow = RecordList = SaveButton = nullptr;
      return 0;
    case WM_NCDESTROY:
      RecordFont.reset();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool registerRecordClass(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, RecordWindowClass, &existing)) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = recordWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = RecordWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

bool createRecordWindow() {
  HWND owner = mainWindow();
  if (!owner) return false;
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  if (!registerRecordClass(instance)) return false;
  const int dpi = dpiOfWindow(owner);
  constexpr DWORD style = WS_OVERLAPPEDWINDOW;
  const SIZE outer = outerSizeForClient(scaleForDpi(ClientWidth, dpi), scaleForDpi(ClientHeight, dpi), style, 0, dpi);
  RECT main{};
  GetWindowRect(owner, &main);
  RecordWindow = CreateWindowExW(0, RecordWindowClass, toWide(RecordTitle).c_str(), style, main.left + 40,
                                 main.top + 40, outer.cx, outer.cy, owner, nullptr, instance, nullptr);
  if (!RecordWindow) return false;
  RecordFont.reset(createMessageFont(dpi));
  RecordList =
      CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, 0, 0, 0, 0,
                      RecordWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ListId)), instance, nullptr);
  SaveButton =
      CreateWindowExW(0, L"BUTTON", toWide("保存…").c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0,
                      RecordWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(SaveButtonId)), instance, nullptr);
  for (HWND control : {RecordList, SaveButton}) {
    if (RecordFont) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(RecordFont.get()), FALSE);
  }
  SendMessageW(RecordList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const RecordColumn& column : RecordColumns)
    insertListColumn(RecordList, index++, column.title, scaleForDpi(column.width, dpi));
  RECT client{};
  GetClientRect(RecordWindow, &client);
  layOut(client.right, client.bottom);
  return true;
}

}  // namespace

void openAnnouncementRecord() {
  if (!RecordWindow && !createRecordWindow()) return;
  fillList();
  SetTimer(RecordWindow, RefreshTimer, RefreshMilliseconds, nullptr);
  ShowWindow(RecordWindow, SW_SHOW);
  SetForegroundWindow(RecordWindow);
}

bool announcementRecordOpen() { return RecordWindow && IsWindowVisible(RecordWindow); }

void listenForAnnouncements() { setAnnouncementListener(onAnnounced); }

const AnnouncementRecord& announcementRecord() { return Record; }

std::vector<std::array<std::string, RecordColumnCount>> shownRecordRows() {
  std::vector<std::array<std::string, RecordColumnCount>> rows;
  if (!RecordList) return rows;
  const auto count = static_cast<int>(SendMessageW(RecordList, LVM_GETITEMCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) {
    std::array<std::string, RecordColumnCount> texts;
    for (int column = 0; column < RecordColumnCount; ++column) {
      wchar_t buffer[512] = {};
      LVITEMW cell{};
      cell.iSubItem = column;
      cell.pszText = buffer;
      cell.cchTextMax = static_cast<int>(std::size(buffer));
      SendMessageW(RecordList, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
      texts[column] = fromWide(buffer);
    }
    rows.push_back(texts);
  }
  return rows;
}

void forgetAnnouncementsForTest() { Record.clear(); }
