// The atomic write under Wine: a disk that fills part way (the writer's test limit), a target that
// another program holds open, and a good write over an old file. After a failure the target holds
// what it held before (or is still absent) and the folder holds nothing else: no temporary file stays.
#include "app/export/atomicFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

std::wstring testFolder() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/")) + L"\\export-atomic-file-test";
}

std::vector<std::wstring> namesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
      names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> bytesOf(const std::wstring& path) {
  const FileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

void put(const std::wstring& path, const std::string& bytes) {
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

class AtomicFile : public testing::Test {
 protected:
  void SetUp() override {
    clear();
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    setWriteLimitForTest(static_cast<std::size_t>(-1));
    clear();
  }
  void clear() {
    for (const std::wstring& name : namesIn(folder_)) DeleteFileW((folder_ + L"\\" + name).c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  const std::wstring folder_ = testFolder();
};

struct FillCase {
  std::size_t limit;       // the bytes the disk takes
  std::size_t size;        // the bytes to write
  const char* oldContent;  // null: no file before
};

TEST_F(AtomicFile, ADiskThatFillsPartWayLeavesTheOldFileAndNoTemporaryFile) {
  const FillCase cases[] = {
      {0, 10, nullptr},
      {0, 10, "old"},
      {1, 10, "old"},
      {5, 1, nullptr},
      {1 << 20, 3 << 20, "old"},
      {(1 << 20) + 1, 3 << 20, nullptr},
  };
  const std::wstring target = folder_ + L"\\" + toWide("结果.csv");
  const std::string diskFull = systemErrorText(ERROR_DISK_FULL);
  for (const FillCase& c : cases) {
    DeleteFileW(target.c_str());
    if (c.oldContent) put(target, c.oldContent);
    const std::vector<std::wstring> before = namesIn(folder_);
    setWriteLimitForTest(c.limit);
    const std::string failure = writeSavedFile(target, std::string(c.size, 'n'));
    setWriteLimitForTest(static_cast<std::size_t>(-1));
    const bool fits = c.size <= c.limit;
    if (fits) {
      EXPECT_EQ(failure, "") << c.limit;
      EXPECT_EQ(bytesOf(target), std::string(c.size, 'n'));
      continue;
    }
    EXPECT_NE(failure.find(diskFull), std::string::npos) << gbkToUtf8(failure);
    EXPECT_EQ(failure.rfind("无法保存“", 0), 0u) << gbkToUtf8(failure);
    EXPECT_EQ(namesIn(folder_), before) << c.limit << " " << c.size;
    EXPECT_EQ(bytesOf(target), c.oldContent ? std::optional<std::string>(c.oldContent) : std::nullopt);
  }
}

TEST_F(AtomicFile, ATargetHeldOpenByAnotherProgramStaysAsItWas) {
  const std::wstring target = folder_ + L"\\held.txt";
  put(target, "old");
  {
    // Held as a reader that lets others read and write but not delete or rename it.
    const FileHandle held(CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    const std::string failure = writeSavedFile(target, "new");
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(namesIn(folder_), std::vector<std::wstring>{L"held.txt"});
  }
  EXPECT_EQ(bytesOf(target), "old");
  // Let go, it is replaced whole.
  EXPECT_EQ(writeSavedFile(target, std::string(100000, 'w')), "");
  EXPECT_EQ(bytesOf(target), std::string(100000, 'w'));
  EXPECT_EQ(namesIn(folder_), std::vector<std::wstring>{L"held.txt"});
}

}  // namespace
