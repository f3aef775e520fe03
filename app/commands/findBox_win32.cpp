// The find box, a modeless dialog made from a template in memory and owned by the main window.
#include "app/commands/findBox.h"

#include <algorithm>
#include <string>

#include "app/commands/findRow.h"
#include "app/commands/multiSelect.h"
#include "app/results/resultColumns.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/ui/dialogTemplate.h"
#include "app/ui/mainWindowHandle.h"
#include "text/codePage.h"

namespace {

constexpr WORD SoughtBox = 100;
constexpr WORD NoteLabel = 101;

// The box, and the text it found last (GBK): F3 goes on with it after the box is closed.
HWND FindBox = nullptr;
std::string LastSought;

std::string soughtText() {
  HWND box = GetDlgItem(FindBox, SoughtBox);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return fromWide(text);
}

void setNote(std::string_view note) {
  if (FindBox) SetDlgItemTextW(FindBox, NoteLabel, toWide(note).c_str());
}

// Selects the next row that `sought` names after the row of the selection; a note in the box and a
// beep when there is none.
void findFrom(const std::string& sought) {
  LastSought = sought;
  const int row = nextFoundRow(rowCount(ResultList), oneRowOfTheSelection(), sought, [](int at) {
    return FindCells{cellText(ResultList, at, columnOf(&ResultRow::creatureId)),
                     cellText(ResultList, at, columnOf(&ResultRow::name))};
  });
  if (row < 0) {
    setNote(std::string(NothingFoundText) + sought);
    MessageBeep(MB_ICONWARNING);
    return;
  }
  setNote("");
  selectRow(ResultList, row);
}

void closeFindBox() {
  ShowWindow(FindBox, SW_HIDE);
  if (HWND owner = mainWindow()) SetActiveWindow(owner);
}

INT_PTR CALLBACK findBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        findFrom(soughtText());
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        closeFindBox();
        return TRUE;
      }
      break;
    case WM_DESTROY:
      if (dialog == FindBox) FindBox = nullptr;
      break;
    default:
      break;
  }
  return FALSE;
}

// Where the box covers no row: below the main window, its right edge under the list's, where the
// screen has room; else above the window; else over the window's top band, above the list.
POINT placeForFindBox(SIZE box) {
  RECT window{};
  RECT list{};
  GetWindowRect(mainWindow(), &window);
  GetWindowRect(controlWindow(ResultList), &list);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(mainWindow(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const LONG left = std::max(work.left, std::min(list.right - box.cx, work.right - box.cx));
  if (window.bottom + box.cy <= work.bottom) return {left, window.bottom};
  if (window.top - box.cy >= work.top) return {left, window.top - box.cy};
  return {left, std::max(work.top, list.top - box.cy)};
}

// Made once, hidden.
HWND makeFindBox() {
  DialogTemplate form(FindCaption, 190, 44, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  form.add(StaticClass, SS_LEFT, 6, 8, 44, 10, 0xFFFF, toWide("名字或ID："));
  form.add(EditClass, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 6, 80, 13, SoughtBox, L"");
  form.add(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 134, 5, 50, 14, IDOK, toWide("查找下一个"));
  form.add(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 134, 24, 50, 14, IDCANCEL, toWide("关闭"));
  form.add(StaticClass, SS_LEFT | SS_NOPREFIX, 6, 27, 124, 10, NoteLabel, L"");
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), form.get(), mainWindow(), findBoxProc, 0);
}

CommandState whileTheWindowIsThere() { return {mainWindow() != nullptr, false}; }

constexpr Command FindKeys[] = {
    {"", openFindBox, whileTheWindowIsThere, {.virtualKey = 'F', .control = true}},
    {"", findNextRow, whileTheWindowIsThere, {.virtualKey = VK_F3}},
};

}  // namespace

void registerFindCommands() { addCommands(FindKeys); }

HWND findBoxWindow() { return FindBox; }

void openFindBox() {
  if (!FindBox) FindBox = makeFindBox();
  if (!FindBox) return;
  setNote("");
  // Placed anew each time it opens: the window may have moved or grown since.
  RECT own{};
  GetWindowRect(FindBox, &own);
  const POINT place = placeForFindBox({own.right - own.left, own.bottom - own.top});
  SetWindowPos(FindBox, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(FindBox, SW_SHOW);
  SetActiveWindow(FindBox);
  HWND box = GetDlgItem(FindBox, SoughtBox);
  SetFocus(box);
  SendMessageW(box, EM_SETSEL, 0, -1);
}

void findNextRow() {
  // In the box, what is typed there now.
  if (FindBox && IsWindowVisible(FindBox) && GetActiveWindow() == FindBox && !soughtText().empty()) {
    findFrom(soughtText());
    return;
  }
  if (LastSought.empty()) {
    openFindBox();
    return;
  }
  findFrom(LastSought);
}
