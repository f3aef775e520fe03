// lookupCreatureName over a creature data file that changes between calls: a new size or a new
// last-write time is read anew; an unchanged stamp keeps the parsed lines. The test program has a
// folder of its own, so that the file it writes is the only one there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/results/creatureName.h"
#include "app/ui/messageBox.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#endif

namespace {

#ifdef _WIN32
std::wstring creatureFilePath() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/")) + L"\\精灵数据.txt";
}

// Writes the file and sets its last-write time to `writeTime` seconds after a fixed day.
void writeCreatureFile(const std::string& bytes, int writeTime) {
  HANDLE file = CreateFileW(creatureFilePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  const ULONGLONG when = 132000000000000000ull + static_cast<ULONGLONG>(writeTime) * 10000000ull;
  FILETIME time{static_cast<DWORD>(when), static_cast<DWORD>(when >> 32)};
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

void removeCreatureFile() { DeleteFileW(creatureFilePath().c_str()); }
#else
std::string creatureFilePath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  path.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return path.substr(0, path.rfind('/')) + "/\xe7\xb2\xbe\xe7\x81\xb5\xe6\x95\xb0\xe6\x8d\xae.txt";  // UTF-8 name
}

void writeCreatureFile(const std::string& bytes, int writeTime) {
  {
    std::ofstream file(creatureFilePath(), std::ios::binary | std::ios::trunc);
    file << bytes;
  }
  const timespec times[2] = {{1600000000 + writeTime, 0}, {1600000000 + writeTime, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, creatureFilePath().c_str(), times, 0), 0);
}

void removeCreatureFile() { unlink(creatureFilePath().c_str()); }
#endif

class ChangingCreatureFile : public ::testing::Test {
 protected:
  void SetUp() override {
    setMessageAnswerer([this](std::string_view text, unsigned) {
      boxes.emplace_back(text);
      return 1;
    });
  }
  void TearDown() override {
    setMessageAnswerer({});
    removeCreatureFile();
    releaseCreatureFileText();
  }
  std::vector<std::string> boxes;
};

TEST_F(ChangingCreatureFile, ANewSizeOrWriteTimeIsReadAnew) {
  writeCreatureFile("1----AA\r\n2----BB\r\n", 10);
  EXPECT_EQ(lookupCreatureName("1"), "AA");
  EXPECT_EQ(lookupCreatureName("2"), "BB");

  writeCreatureFile("1----Long name\r\n", 10);  // another size, the same time
  EXPECT_EQ(lookupCreatureName("1"), "Long name");
  EXPECT_EQ(lookupCreatureName("2"), "2");

  writeCreatureFile("1----Lang name\r\n", 11);  // the same size, another time
  EXPECT_EQ(lookupCreatureName("1"), "Lang name");

  removeCreatureFile();  // gone: every ID is unknown
  EXPECT_EQ(lookupCreatureName("1"), "1");

  writeCreatureFile("1----Back\r\n", 12);  // there again
  EXPECT_EQ(lookupCreatureName("1"), "Back");
  EXPECT_EQ(boxes, (std::vector<std::string>{"查询无此变量", "查询无此变量"}));
}

TEST_F(ChangingCreatureFile, AnUnchangedStampKeepsTheLinesAlreadyRead) {
  // The same size and the same last-write time: the file counts as unchanged and is not read again.
  // (An editor can not do this by accident: saving sets the write time.)
  writeCreatureFile("1----AA\r\n", 20);
  EXPECT_EQ(lookupCreatureName("1"), "AA");
  writeCreatureFile("1----BB\r\n", 20);
  EXPECT_EQ(lookupCreatureName("1"), "AA");
  releaseCreatureFileText();  // what the program does at exit: the next lookup reads again
  EXPECT_EQ(lookupCreatureName("1"), "BB");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ChangingCreatureFile, APassSeesTheFileAsItsFirstLookupFoundItAndTheNextPassSeesTheChange) {
  writeCreatureFile("1----AA\r\n", 30);
  {
    const CreatureFilePass scan;
    EXPECT_EQ(lookupCreatureName("1"), "AA");
    writeCreatureFile("1----Long name\r\n", 31);  // changed while the rows are filled
    EXPECT_EQ(lookupCreatureName("1"), "AA");
    {
      const CreatureFilePass inner;  // a pass inside a pass changes nothing
      EXPECT_EQ(lookupCreatureName("1"), "AA");
    }
    EXPECT_EQ(lookupCreatureName("1"), "AA");
  }
  {
    const CreatureFilePass nextScan;
    EXPECT_EQ(lookupCreatureName("1"), "Long name");
    removeCreatureFile();
    EXPECT_EQ(lookupCreatureName("1"), "Long name");
  }
  EXPECT_TRUE(boxes.empty());
  // Outside a pass every lookup looks again, as before.
  EXPECT_EQ(lookupCreatureName("1"), "1");
  {
    // A file missing at the pass's first lookup stays missing for the pass: each unknown row still
    // shows its box.
    const CreatureFilePass scan;
    EXPECT_EQ(lookupCreatureName("1"), "1");
    writeCreatureFile("1----Back\r\n", 32);
    EXPECT_EQ(lookupCreatureName("1"), "1");
  }
  EXPECT_EQ(lookupCreatureName("1"), "Back");
  EXPECT_EQ(boxes, (std::vector<std::string>{"查询无此变量", "查询无此变量", "查询无此变量"}));
}

}  // namespace
