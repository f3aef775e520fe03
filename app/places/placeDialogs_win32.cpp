// The dialogs, from templates made in memory (the program has no dialog resources).
#include "app/places/placeDialogs.h"

#include <windows.h>

#include "app/places/favouritePlaces.h"
#include "app/ui/dialogTemplate.h"
#include "app/ui/mainWindowHandle.h"
#include "text/codePage.h"

namespace {

constexpr int TextBox = 100;

std::wstring wideOfUtf8(const std::string& utf8) {
  const std::u16string text = utf16FromUtf8(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string utf8OfWide(const std::wstring& wide) { return utf16ToUtf8(std::u16string(wide.begin(), wide.end())); }

std::wstring windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The state a dialog was opened with (its WM_INITDIALOG parameter), kept in the dialog's user slot.
template <class State>
State* dialogState(HWND dialog, UINT message, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Cancel (Esc, the close box, the 取消 button) ends either dialog the same way.
bool endedByCancel(HWND dialog, UINT message, WPARAM wParam) {
  if (message != WM_COMMAND || LOWORD(wParam) != IDCANCEL) return false;
  EndDialog(dialog, IDCANCEL);
  return true;
}

struct NameDialog {
  std::wstring offered;
  std::wstring typed;
};

std::wstring trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\u3000");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t\u3000") - first + 1);
}

INT_PTR CALLBACK nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = dialogState<NameDialog>(dialog, message, lParam);
  if (endedByCancel(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      HWND box = GetDlgItem(dialog, TextBox);
      SendMessageW(box, EM_LIMITTEXT, MaxPlaceNameCharacters, 0);
      SetWindowTextW(box, state->offered.c_str());
      SendMessageW(box, EM_SETSEL, 0, -1);
      SetFocus(box);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        state->typed = trimmed(windowText(GetDlgItem(dialog, TextBox)));
        if (state->typed.empty()) {
          MessageBeep(MB_ICONWARNING);
          return TRUE;
        }
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

struct DeleteDialog {
  const std::vector<std::string>* names = nullptr;
  int chosen = -1;
};

INT_PTR CALLBACK deleteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = dialogState<DeleteDialog>(dialog, message, lParam);
  if (endedByCancel(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, TextBox);
      for (const std::string& name : *state->names) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideOfUtf8(name).c_str()));
      }
      SendMessageW(list, LB_SETCURSEL, 0, 0);
      SetFocus(list);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == TextBox && HIWORD(wParam) == LBN_DBLCLK)) {
        state->chosen = static_cast<int>(SendMessageW(GetDlgItem(dialog, TextBox), LB_GETCURSEL, 0, 0));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

}  // namespace

std::optional<std::string> askPlaceName(const std::string& offeredUtf8) {
  DialogTemplate form(AddPlaceCaption, 200, 62);
  form.add(StaticClass, SS_LEFT, 7, 9, 30, 10, 0xFFFF, toWide("名称："));
  form.add(EditClass, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 38, 7, 155, 13, TextBox, L"");
  form.add(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 86, 40, 50, 14, IDOK, toWide("确定"));
  form.add(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 143, 40, 50, 14, IDCANCEL, toWide("取消"));
  NameDialog state{wideOfUtf8(offeredUtf8), {}};
  const INT_PTR answer = DialogBoxIndirectParamW(programInstance(), form.get(), mainWindow(), nameDialogProc,
                                                 reinterpret_cast<LPARAM>(&state));
  if (answer != IDOK || state.typed.empty()) return std::nullopt;
  return utf8OfWide(state.typed);
}

std::optional<std::size_t> askPlaceToDelete(const std::vector<std::string>& namesUtf8) {
  DialogTemplate form(DeletePlaceCaption, 200, 140);
  form.add(ListBoxClass, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 186, 106, TextBox, L"");
  form.add(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 86, 119, 50, 14, IDOK, toWide("删除"));
  form.add(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 143, 119, 50, 14, IDCANCEL, toWide("取消"));
  DeleteDialog state{&namesUtf8, -1};
  const INT_PTR answer = DialogBoxIndirectParamW(programInstance(), form.get(), mainWindow(), deleteDialogProc,
                                                 reinterpret_cast<LPARAM>(&state));
  if (answer != IDOK || state.chosen < 0 || static_cast<std::size_t>(state.chosen) >= namesUtf8.size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(state.chosen);
}
