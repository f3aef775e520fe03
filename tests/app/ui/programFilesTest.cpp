// readProgramFile and lookupCreatureName from a program directory whose name has characters that code
// page 936 lacks: this test copies itself into such a directory with a creature data file and runs the
// copy, which then reads the file through its own directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/results/creatureName.h"
#include "app/ui/messageBox.h"
#include "app/ui/programFiles.h"
#include "text/win32Handles.h"

namespace {

constexpr char FileBytes[] = "1----A\r\n2----小白\r\n";

std::wstring modulePath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
  const FileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Runs `program` with this test's filter and the child switch; its exit code, or -1.
int runChild(const std::wstring& program) {
  std::wstring command = L"\"" + program + L"\" --gtest_filter=ProgramFiles.* --gtest_color=no";
  SetEnvironmentVariableW(L"VANTELO_PROGRAM_FILES_CHILD", L"1");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(L"VANTELO_PROGRAM_FILES_CHILD", nullptr);
  if (!started) return -1;
  const KernelHandle thread(process.hThread);
  const KernelHandle child(process.hProcess);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 99);
  return static_cast<int>(code);
}

TEST(ProgramFiles, ReadFromADirectoryOutsideTheCodePage) {
  if (std::getenv("VANTELO_PROGRAM_FILES_CHILD")) {
    // The copy: its directory holds the file written by the parent.
    EXPECT_EQ(readProgramFile("精灵数据.txt"), FileBytes);
    EXPECT_EQ(readProgramFile("特别关注.txt"), "");
    setMessageAnswerer([](std::string_view, unsigned) { return 1; });
    EXPECT_EQ(lookupCreatureName("2"), "小白");
    setMessageAnswerer({});
    return;
  }
  wchar_t temp[MAX_PATH] = {};
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring directory =
      std::wstring(temp) + L"vantelo \u05d0\u05d1 \ud55c\uad6d\uc5b4 " + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
  const std::wstring program = directory + L"\\programFilesChild.exe";
  const std::wstring dataFile = directory + L"\\\u7cbe\u7075\u6570\u636e.txt";  // 精灵数据.txt
  ASSERT_TRUE(CopyFileW(modulePath().c_str(), program.c_str(), FALSE));
  ASSERT_TRUE(writeFile(dataFile, FileBytes));
  EXPECT_EQ(runChild(program), 0);
  DeleteFileW(program.c_str());
  DeleteFileW(dataFile.c_str());
  RemoveDirectoryW(directory.c_str());
}

TEST(ProgramFiles, ReadFileAtTakesAnyPath) {
  EXPECT_EQ(readFileAt("Z:\\no\\such\\file.txt"), "");
}

}  // namespace
