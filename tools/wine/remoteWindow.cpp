#include "tools/wine/remoteWindow.h"

#include <commctrl.h>

namespace {

struct TopSearch {
  DWORD process;
  const wchar_t* className;
  const wchar_t* caption;
  HWND found = nullptr;
};

BOOL CALLBACK findTop(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<TopSearch*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // remoteText comes last because it sends a message that can wait up to five seconds; only
  // windows whose process and class fit are asked. The class is compared without regard to case,
  // the caption exactly.
  if ((s.process == 0 || process == s.process) && lstrcmpiW(name, s.className) == 0 &&
      (!s.caption || remoteText(window) == s.caption)) {
    s.found = window;
    // FALSE ends the enumeration, so the first match is kept. EnumWindows then returns FALSE as
    // well, which is why findTopWindow looks at found and not at that result.
    return FALSE;
  }
  return TRUE;
}

struct DescendantSearch {
  const wchar_t* className;
  const std::wstring* text;
  HWND found = nullptr;
};

// EnumChildWindows also visits children of children, so a match may lie at any depth, whereas
// nthChild sees direct children only.
BOOL CALLBACK findChild(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<DescendantSearch*>(search);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpiW(name, s.className) == 0 && remoteText(window) == *s.text) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

// The `count`th child (1-based) of `parent` of class `className`, in creation order.
HWND nthChild(HWND parent, const wchar_t* className, int count) {
  // Null starts the search at the first child; after that each hit is the point to search on from.
  // A count of 0 gives null.
  HWND child = nullptr;
  for (int i = 0; i < count; ++i) {
    child = FindWindowExW(parent, child, className, nullptr);
    if (!child) return nullptr;
  }
  return child;
}

}  // namespace

HWND findTopWindow(DWORD process, const wchar_t* className, const wchar_t* caption) {
  TopSearch search{process, className, caption};
  EnumWindows(findTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND findDescendant(HWND parent, const wchar_t* className, const std::wstring& text) {
  DescendantSearch search{className, &text};
  EnumChildWindows(parent, findChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RemoteWindow findRemoteWindow(DWORD process, DWORD timeoutMs) {
  RemoteWindow found;
  waitUntil(
      [&] {
        // The main window is kept once found, but its controls are looked up again on each round,
        // since a round may run while they are still being made.
        if (!found.main) found.main = findTopWindow(process, L"VanteloMainWindow", nullptr);
        if (!found.main) return false;
        found.latitudeBox = nthChild(found.main, L"Edit", 1);
        found.longitudeBox = nthChild(found.main, L"Edit", 2);
        found.watchListBox = nthChild(found.main, L"Edit", 3);
        found.scanButton = findDescendant(found.main, L"Button", L"\u626B\u63CF");  // 扫描
        found.statusLine = nthChild(found.main, L"Static", 3);
        found.list = FindWindowExW(found.main, nullptr, WC_LISTVIEWW, nullptr);
        return found.complete();
      },
      timeoutMs);
  return found;
}

std::wstring remoteText(HWND window) {
  wchar_t buffer[4096] = {};
  // The system carries WM_GETTEXT's buffer across processes, so a local one will do. The timeout
  // keeps a hung program from blocking the caller, and the zeroed buffer then reads as empty text.
  // Longer texts are cut to 4095 characters.
  SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  return buffer;
}

bool remoteScanEnded(const RemoteWindow& window) {
  const std::wstring status = remoteText(window.statusLine);
  return IsWindowEnabled(window.scanButton) &&
         (status.rfind(L"\u626B\u63CF\u7ED3\u675F", 0) == 0 || status.rfind(L"\u9644\u8FD1", 0) == 0 ||
          status.rfind(L"\u626B\u63CF\u5931\u8D25", 0) == 0);
}

bool RemoteMemory::write(SIZE_T offset, const void* bytes, SIZE_T size) const {
  SIZE_T written = 0;
  // A failed allocation or a partial copy counts as failure, so callers need no check of their own
  // on the address.
  return address_ && WriteProcessMemory(process_, static_cast<char*>(address_) + offset, bytes, size, &written) &&
         written == size;
}

bool RemoteMemory::read(SIZE_T offset, void* bytes, SIZE_T size) const {
  SIZE_T read = 0;
  return address_ && ReadProcessMemory(process_, static_cast<char*>(address_) + offset, bytes, size, &read) &&
         read == size;
}

std::wstring remoteCellText(HANDLE process, HWND list, int row, int column) {
  // The item structure first, the text buffer after it, both in the list's process.
  constexpr int Characters = 512;
  // The list's process must lay out LVITEMW as this one does, pointer size included, because the
  // structure is copied byte for byte.
  const RemoteMemory memory(process, sizeof(LVITEMW) + Characters * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.cchTextMax = Characters;
  // This address is valid only in the list's process; here the text can be reached only through
  // memory.read.
  item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(memory.address()) + sizeof(LVITEMW));
  const wchar_t empty = 0;
  if (!memory.write(0, &item, sizeof item) || !memory.write(sizeof item, &empty, sizeof empty)) return L"(unreadable)";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.address()),
                           SMTO_ABORTIFHUNG, 5000, &length)) {
    return L"(no answer)";
  }
  wchar_t text[Characters] = {};
  if (!memory.read(sizeof item, text, sizeof text)) return L"(unreadable)";
  // Ends the text even if the list filled the whole buffer, so at most 511 characters are
  // returned.
  text[Characters - 1] = 0;
  return text;
}

StartedProgram::StartedProgram(const std::wstring& path, const wchar_t* variable, const std::wstring& value) {
  // CreateProcessW hands the starter's environment on: set the variable for the start alone.
  wchar_t before[1024];
  const DWORD length = GetEnvironmentVariableW(variable, before, static_cast<DWORD>(std::size(before)));
  const bool wasSet = length > 0 && length < std::size(before);
  SetEnvironmentVariableW(variable, value.c_str());
  // With no separate application name, the program is taken from the command line; the quotes keep
  // a path with spaces in one piece. CreateProcessW may write to this buffer, so it must not be
  // constant.
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    process_.reset(started.hProcess);
    thread_.reset(started.hThread);
    id_ = started.dwProcessId;
  }
  SetEnvironmentVariableW(variable, wasSet ? before : nullptr);
}

StartedProgram::~StartedProgram() {
  // A wait of 0 only asks whether the program has ended; if it has, its own exit code stands. This
  // runs before the handle members are destroyed, so the process handle is still open.
  if (process_ && WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) TerminateProcess(process_.get(), 1);
}

HWND focusOf(HWND main) {
  // GetFocus would report only the calling thread's focus. GetGUIThreadInfo can ask about another
  // thread, but fails unless cbSize is set.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

void typeKey(WORD key, bool shift, bool control) {
  // Room for Ctrl, Shift and the key, each down and up. Ctrl+A uses four: Ctrl down, A down, A up,
  // Ctrl up. Sent in one call, they cannot be mixed with other input.
  INPUT inputs[6] = {};
  UINT count = 0;
  auto add = [&](WORD virtualKey, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = virtualKey;
    inputs[count].ki.dwFlags = flags;
    ++count;
  };
  if (control) add(VK_CONTROL, 0);
  if (shift) add(VK_SHIFT, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
  if (control) add(VK_CONTROL, KEYEVENTF_KEYUP);
  SendInput(count, inputs, sizeof(INPUT));
}

void typeText(const std::wstring& text) {
  for (wchar_t character : text) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the UTF-16 unit goes in wScan and wVk stays 0. A character outside
    // the basic plane is sent as its two surrogates, one after the other.
    inputs[0].ki.wScan = inputs[1].ki.wScan = character;
    inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
    inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
  }
}

void clickAt(POINT screen, int clicks, bool right) {
  // The button events carry no position and act where the cursor is, so it must be moved first.
  SetCursorPos(screen.x, screen.y);
  INPUT inputs[4] = {};
  UINT count = 0;
  // Each click takes two entries, so the array holds two clicks and a larger number is cut to two.
  for (int click = 0; click < clicks && count + 2 <= std::size(inputs); ++click) {
    inputs[count].type = inputs[count + 1].type = INPUT_MOUSE;
    inputs[count].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[count + 1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    count += 2;
  }
  SendInput(count, inputs, sizeof(INPUT));
}
