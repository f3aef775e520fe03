// Program files on Windows: the directory from GetModuleFileNameW, the file read with CreateFileW.
#include <windows.h>

#include <algorithm>

#include "app/ui/programDirectory.h"
#include "app/ui/programFiles.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

// The directory of the running executable, without a trailing separator; empty when unknown.
std::wstring findProgramDirectory() {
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
  LARGE_INTEGER size;
  // Room for the whole file at once, so that a large file is not copied as the text grows.
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30))
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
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

// The directory does not change while the program runs: it is found once.
const std::wstring& programDirectory() {
  static const std::wstring directory = findProgramDirectory();
  return directory;
}

std::wstring programFilePath(std::string_view name) {
  const std::wstring& directory = programDirectory();
  return directory.empty() ? std::wstring() : directory + L"\\" + toWide(name);
}

std::string readProgramFile(std::string_view name, std::size_t maxBytes) {
  const std::wstring directory = programDirectory();
  if (directory.empty()) return {};
  return readWideFile(directory + L"\\" + toWide(name), maxBytes);
}

FileStamp programFileStamp(std::string_view name) {
  const std::wstring& directory = programDirectory();
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (directory.empty() ||
      !GetFileAttributesExW((directory + L"\\" + toWide(name)).c_str(), GetFileExInfoStandard, &attributes) ||
      (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return {};
  FileStamp stamp;
  stamp.exists = true;
  stamp.size = (static_cast<unsigned long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  stamp.writeTime = (static_cast<unsigned long long>(attributes.ftLastWriteTime.dwHighDateTime) << 32) |
                    attributes.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

std::string readFileAt(std::string_view path) { return readWideFile(toWide(path)); }

std::string readFileAtWidePath(const std::wstring& path, std::size_t maxBytes) { return readWideFile(path, maxBytes); }
