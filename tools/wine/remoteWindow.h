// Vantelo's main window seen from another process, as a user's own tools would see it: the window found
// by its class, its controls by kind, caption and creation order, their texts and the result list's
// cells read with messages that cross processes. Used by press-scan.exe and by the tests that drive
// the real Vantelo.exe from outside; it knows nothing of the program's insides.
#pragma once

#include <windows.h>

#include <string>

#include "text/win32Handles.h"

// The main window and the controls a user works with. Null members were not found.
struct RemoteWindow {
  HWND main = nullptr;
  HWND latitudeBox = nullptr;   // the first edit box
  HWND longitudeBox = nullptr;  // the second
  HWND watchListBox = nullptr;  // the third, multi-line
  HWND scanButton = nullptr;    // "扫描"
  HWND statusLine = nullptr;    // the third label
  HWND list = nullptr;          // the only list view

  bool complete() const {
    return main && latitudeBox && longitudeBox && watchListBox && scanButton && statusLine && list;
  }
};

// Waits up to `timeoutMs` for the main window of `process` (of any process when 0) and all the controls
// above. The program makes its window before the controls in it, so the search goes on until all of
// them are there; what was found by then is returned.
RemoteWindow findRemoteWindow(DWORD process, DWORD timeoutMs);

// The first top-level window of `process` (of any process when 0) of class `className`, with the text
// `caption` unless that is null; or null.
HWND findTopWindow(DWORD process, const wchar_t* className, const wchar_t* caption);

// The descendant of `parent` of class `className` whose text is `text` (UTF-16), or null.
HWND findDescendant(HWND parent, const wchar_t* className, const std::wstring& text);

// A window's text (WM_GETTEXT, which crosses processes), or empty text when the window does not answer.
std::wstring remoteText(HWND window);

// Whether the last scan has ended, as a user sees it: Scan is enabled and the status line reports an
// end ("扫描结束...", "附近..." or "扫描失败...").
bool remoteScanEnded(const RemoteWindow& window);

// Checks `done` every 20 ms until it holds or `timeoutMs` have passed; the last answer. For waits on
// another process, whose progress can only be observed.
template <typename Condition>
bool waitUntil(Condition done, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= end) return done();
    Sleep(20);
  }
  return true;
}

// Memory allocated in another process for messages whose parameters point to memory (list-view
// cells), freed when this goes.
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, SIZE_T size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  void* address() const { return address_; }
  bool write(SIZE_T offset, const void* bytes, SIZE_T size) const;
  bool read(SIZE_T offset, void* bytes, SIZE_T size) const;

 private:
  HANDLE process_;
  void* address_;
};

// Sends `message` to `window`, a window of `process`, with lParam the address of a copy of `value` in
// that process, and copies the structure back into `value`: for the messages that fill in a structure.
// The message's answer, or 0 when the copies or the message failed.
template <typename Structure>
LRESULT sendForStructure(HANDLE process, HWND window, UINT message, WPARAM wParam, Structure& value) {
  const RemoteMemory memory(process, sizeof value);
  DWORD_PTR answer = 0;
  if (!memory.write(0, &value, sizeof value) ||
      !SendMessageTimeoutW(window, message, wParam, reinterpret_cast<LPARAM>(memory.address()), SMTO_ABORTIFHUNG, 5000,
                           &answer) ||
      !memory.read(0, &value, sizeof value)) {
    return 0;
  }
  return static_cast<LRESULT>(answer);
}

// The text of a cell of the list view `list` in `process` (LVM_GETITEMTEXTW on memory of that process).
std::wstring remoteCellText(HANDLE process, HWND list, int row, int column);

// A program started by the test or tool; ended by force when it is still running at the end, so that
// it never outlives its starter (it would hold the starter's output streams open).
class StartedProgram {
 public:
  // Starts `path` with `variable` set to `value` in its environment; the starter's own environment is
  // left as it was. process() is null when it could not be started.
  StartedProgram(const std::wstring& path, const wchar_t* variable, const std::wstring& value);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  HANDLE process() const { return process_.get(); }
  DWORD id() const { return id_; }

 private:
  KernelHandle process_;
  KernelHandle thread_;
  DWORD id_ = 0;
};

// The focus window of the thread that owns `main`, as the system knows it.
HWND focusOf(HWND main);

// Real input through the system's input queue, as from the keyboard and the mouse: a key pressed and
// released (with Shift, and Ctrl, held around it when asked), and `clicks` clicks of the left (or the
// right) button at a point of the screen, sent together so that two make a double click.
void typeKey(WORD key, bool shift = false, bool control = false);
// Characters typed as the system's input of Unicode characters (KEYEVENTF_UNICODE), for text no key
// of the keyboard layout gives.
void typeText(const std::wstring& text);
void clickAt(POINT screen, int clicks = 1, bool right = false);
