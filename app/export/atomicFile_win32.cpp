// The atomic file write over the W file functions: CreateFileW of a new temporary file next to the
// target, WriteFile until every byte is in, FlushFileBuffers, then MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH. The target is looked at first, so that a folder
// or a read-only file of that name is reported in plain words before anything is written.
#include "app/export/atomicFile.h"

#include <windows.h>

#include <algorithm>

#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

// The longest path the plain (non-"\\?\") W file functions take, with its terminating zero.
constexpr std::size_t LongestPath = MAX_PATH;
// WriteFile is asked for at most this much at a time.
constexpr DWORD WriteChunk = 1 << 20;

std::string failure(const std::wstring& path, std::string_view why) {
  return "无法保存“" + fromWide(path) + "”：" + std::string(why);
}

// The temporary file's name: the target's name with the process and a counter after it, so that two
// savings at once (two programs, or one program twice) never share one.
std::wstring temporaryNameFor(const std::wstring& path, unsigned attempt) {
  return path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".tmp";
}

// The temporary file while it is written: closed, and removed unless it was moved into place, on every
// way out. The handle is closed before the removal, which an open handle would refuse.
class TemporaryFile {
 public:
  TemporaryFile(std::wstring path, HANDLE file) : path_(std::move(path)), file_(file) {}
  ~TemporaryFile() {
    file_.reset();
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& path() const { return path_; }
  HANDLE handle() const { return file_.get(); }
  // Closes the file, saying whether the system took every byte.
  bool close() { return CloseHandle(file_.release()) != FALSE; }
  void kept() { path_.clear(); }

 private:
  std::wstring path_;
  FileHandle file_;
};

// A test's stand-in for a disk that fills: no more bytes than this are written (see the header).
std::size_t WriteLimit = static_cast<std::size_t>(-1);

}  // namespace

std::string systemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) words.pop_back();
  if (words.empty()) return "系统错误 " + std::to_string(code);
  return fromWide(words);
}

std::string writeFileAtomically(const std::wstring& path, std::string_view bytes) {
  if (path.empty()) return failure(path, "没有文件名");
  if (path.find(L'\0') != std::wstring::npos) return failure(path, "文件名里有空字符");
  if (temporaryNameFor(path, 99).size() >= LongestPath) return failure(path, "路径太长");
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return failure(path, "这是一个文件夹");
    if (attributes & FILE_ATTRIBUTE_READONLY) return failure(path, "文件是只读的");
  }

  HANDLE created = INVALID_HANDLE_VALUE;
  std::wstring temporaryName;
  for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temporaryName = temporaryNameFor(path, attempt);
    created = CreateFileW(temporaryName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      break;
    }
  }
  if (created == INVALID_HANDLE_VALUE) return failure(path, systemErrorText(GetLastError()));
  TemporaryFile temporary(temporaryName, created);

  for (std::size_t at = 0; at < bytes.size();) {
    if (at >= WriteLimit) return failure(path, systemErrorText(ERROR_DISK_FULL));
    const std::size_t room = std::min(bytes.size(), WriteLimit) - at;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(room, WriteChunk));
    DWORD written = 0;
    if (!WriteFile(temporary.handle(), bytes.data() + at, wanted, &written, nullptr)) {
      return failure(path, systemErrorText(GetLastError()));
    }
    if (written == 0) return failure(path, systemErrorText(ERROR_DISK_FULL));
    at += written;
  }
  if (!FlushFileBuffers(temporary.handle())) return failure(path, systemErrorText(GetLastError()));
  if (!temporary.close()) return failure(path, systemErrorText(GetLastError()));
  if (!MoveFileExW(temporary.path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return failure(path, systemErrorText(GetLastError()));
  }
  temporary.kept();
  return {};
}

void setWriteLimitForTest(std::size_t bytes) { WriteLimit = bytes; }
