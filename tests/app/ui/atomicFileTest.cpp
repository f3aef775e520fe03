// Writing a file in one step, on real files under Wine: the old file stays whole whatever fails, no
// temporary file is left behind, a backup keeps the old bytes, and two writers at once never leave a
// torn file for a reader to see.
#include "app/ui/atomicFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "text/win32Handles.h"

namespace {

std::wstring folder() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring directory(path, length);
  directory = directory.substr(0, directory.find_last_of(L"\\/")) + L"\\atomic-file-test";
  CreateDirectoryW(directory.c_str(), nullptr);
  return directory;
}

// The file's bytes, or nothing when it cannot be opened now.
std::optional<std::string> bytesOf(const std::wstring& path) {
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

std::vector<std::wstring> temporaryFiles() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder() + L"\\*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

class AtomicFile : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::wstring& path : {path_, backup_}) {
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
    ASSERT_EQ(writeFileAtomically(path_, "old file\r\n"), WriteOutcome::Written);
  }
  void TearDown() override { SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }

  const std::wstring path_ = folder() + L"\\\u7279\u522B.txt";  // a name outside ASCII
  const std::wstring backup_ = folder() + L"\\\u7279\u522B.txt.bad";
};

TEST_F(AtomicFile, ReplacesTheOldFileWholeAndLeavesNothingBehind) {
  for (const std::string& bytes : {std::string("new\r\n"), std::string(), std::string(3 << 20, 'x')}) {
    EXPECT_EQ(writeFileAtomically(path_, bytes), WriteOutcome::Written);
    EXPECT_TRUE(bytesOf(path_) == bytes);
  }
  EXPECT_TRUE(temporaryFiles().empty());
}

// A disk that fills up at any point of the write: the old file whole, no temporary file.
TEST_F(AtomicFile, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  const std::string bytes(3 << 20, 'n');
  for (const std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{1} << 20, bytes.size() - 1}) {
    SCOPED_TRACE(after);
    failNextWriteAfterForTests(after);
    EXPECT_EQ(writeFileAtomically(path_, bytes), WriteOutcome::NoRoom);
    EXPECT_EQ(bytesOf(path_), "old file\r\n");
    EXPECT_TRUE(temporaryFiles().empty());
  }
  EXPECT_EQ(writeFileAtomically(path_, bytes), WriteOutcome::Written);
}

TEST_F(AtomicFile, AReadOnlyOrLockedFileIsLeftAsItIs) {
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(writeFileAtomically(path_, "new"), WriteOutcome::ReadOnly);
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(bytesOf(path_), "old file\r\n");
  {
    const FileHandle held(
        CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(writeFileAtomically(path_, "new"), WriteOutcome::Locked);
  }
  EXPECT_EQ(bytesOf(path_), "old file\r\n");
  EXPECT_TRUE(temporaryFiles().empty());
  // A folder that is not there cannot be written.
  EXPECT_NE(writeFileAtomically(folder() + L"\\no such folder\\x.txt", "new"), WriteOutcome::Written);
  EXPECT_FALSE(folderWritable(folder() + L"\\no such folder"));
  EXPECT_TRUE(folderWritable(folder()));
  EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(AtomicFile, TheOldFileCanBeKeptAsABackupInTheSameMove) {
  ASSERT_EQ(writeFileAtomically(backup_, "an older backup"), WriteOutcome::Written);
  EXPECT_EQ(writeFileAtomically(path_, "new", backup_), WriteOutcome::Written);
  EXPECT_EQ(bytesOf(path_), "new");
  EXPECT_EQ(bytesOf(backup_), "old file\r\n");
}

// Two programs writing at once (two threads here, each with its own temporary files): every reading in
// between sees one whole file or the other, never a mix, a part or nothing; the last to move wins.
TEST_F(AtomicFile, TwoWritersAtOnceNeverLeaveATornFile) {
  const std::string first(200000, 'a');
  const std::string second(70000, 'b');
  std::atomic<bool> writing{true};
  std::atomic<int> torn{0}, seen{0};
  std::thread reader([&] {
    while (writing) {
      const std::optional<std::string> bytes = bytesOf(path_);
      if (!bytes) continue;  // being replaced at this moment
      ++seen;
      if (*bytes != first && *bytes != second && *bytes != "old file\r\n") ++torn;
    }
  });
  auto writer = [&](const std::string& bytes) {
    for (int k = 0; k < 60; ++k) {
      const WriteOutcome outcome = writeFileAtomically(path_, bytes);
      EXPECT_TRUE(outcome == WriteOutcome::Written || outcome == WriteOutcome::Locked) << static_cast<int>(outcome);
    }
  };
  std::thread one(writer, first), two(writer, second);
  one.join();
  two.join();
  writing = false;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(seen, 0);
  // Whole, whichever won; under load Wine can refuse every move while the reader holds the file (each
  // refusal is Locked above), and then the old file stands, whole too.
  const std::optional<std::string> last = bytesOf(path_);
  ASSERT_TRUE(last);
  EXPECT_TRUE(*last == first || *last == second || *last == "old file\r\n") << last->size();
  EXPECT_TRUE(temporaryFiles().empty());
  // With the reader gone, the next write goes through and is what the file holds.
  EXPECT_EQ(writeFileAtomically(path_, second), WriteOutcome::Written);
  EXPECT_TRUE(bytesOf(path_) == second);
}

}  // namespace
