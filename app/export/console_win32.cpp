// Console output of a window program. A stream handed over by the starter (a file, a pipe, a
// console, as Wine hands a Linux shell's streams over) is used as it is; otherwise the console of the
// parent process is attached once and written through CONOUT$.
#include "app/export/console.h"

#include <windows.h>

#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

bool writeWide(HANDLE stream, const std::wstring& text) {
  DWORD written = 0;
  return WriteConsoleW(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE;
}

bool writeBytes(HANDLE stream, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(stream, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE;
}

bool usable(HANDLE stream) {
  return stream && stream != INVALID_HANDLE_VALUE && GetFileType(stream) != FILE_TYPE_UNKNOWN;
}

// The parent's console through CONOUT$, opened on the first use; null when there is none.
HANDLE parentConsole() {
  static FileHandle console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return FileHandle();
    return FileHandle(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  }();
  return console ? console.get() : nullptr;
}

}  // namespace

bool writeToConsole(std::string_view text, bool error) {
  std::string line(text);
  if (line.empty() || line.back() != '\n') line += "\r\n";
  const HANDLE stream = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (usable(stream)) {
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) return writeWide(stream, toWide(line));
    return writeBytes(stream, gbkToUtf8(line));
  }
  if (const HANDLE console = parentConsole()) return writeWide(console, toWide(line));
  return false;
}
