// Program files on Windows: the directory from GetModuleFileNameW, the file read with CreateFileW.
#include <windows.h>

#include <algorithm>

#include "app/programFiles.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

// The directory of the running executable, without a trailing separator; empty when unknown.
std::wstring programDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::string readWideFile(const std::wstring& path, std::size_t maxBytes = static_cast<std::size_t>(-1)) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < maxBytes) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, maxBytes - bytes.size()));
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, wanted, &got, nullptr)) return {};
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

}  // namespace

std::string readProgramFile(std::string_view name, std::size_t maxBytes) {
  const std::wstring directory = programDirectory();
  if (directory.empty()) return {};
  return readWideFile(directory + L"\\" + toWide(name), maxBytes);
}

std::string readFileAt(std::string_view path) { return readWideFile(toWide(path)); }
