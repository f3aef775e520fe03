// The saved file's checks and words over the one writer of whole files (app/ui/atomicFile.h).
#include "app/export/atomicFile.h"

#include <windows.h>

#include "app/ui/atomicFile.h"
#include "text/codePage.h"

namespace {

// The longest path the plain (non-"\\?\") W file functions take, with its terminating zero, less the
// room the temporary file's name takes after it.
constexpr std::size_t LongestPath = MAX_PATH - 24;

std::string failure(const std::wstring& path, std::string_view why) {
  return "无法保存“" + fromWide(path) + "”：" + std::string(why);
}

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

std::string writeSavedFile(const std::wstring& path, std::string_view bytes) {
  if (path.empty()) return failure(path, "没有文件名");
  if (path.find(L'\0') != std::wstring::npos) return failure(path, "文件名里有空字符");
  if (path.size() >= LongestPath) return failure(path, "路径太长");
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return failure(path, "这是一个文件夹");
    if (attributes & FILE_ATTRIBUTE_READONLY) return failure(path, "文件是只读的");
  }
  unsigned long error = 0;
  if (writeFileAtomically(path, bytes, {}, &error) == WriteOutcome::Written) return {};
  return failure(path, systemErrorText(error));
}

void setWriteLimitForTest(std::size_t bytes) { failNextWriteAfterForTests(bytes); }
