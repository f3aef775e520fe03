// Vantelo.exe's command line as a script runs it: the real program against the map-data simulator,
// started as a process with its output streams on a file, judged by its exit code, the file it writes
// (the simulator's rows, cell for cell), what it says, and what it leaves in the folder. Every switch,
// every exit code, and the file names that cannot be written.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "text/codePage.h"
#include "text/win32Handles.h"
#include "tools/wine/remoteWindow.h"

namespace {

constexpr DWORD Patience = 60000;  // the bound of one run, in milliseconds

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size()) {
    pieces.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

// The rows the simulator's reply at the default centre must give, UTF-8 cells.
std::vector<std::vector<std::string>> expectedRows() {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(fileBytesOf(ownDirectory() + L"\\simulator-rows.txt"), "\n")) {
    std::vector<std::string> cells = split(line, "\t");
    if (cells.size() == 5) rows.push_back(cells);
  }
  return rows;
}

std::wstring programPath() { return toWide(VANTELO_PROGRAM); }

// The bundled watch list next to the program, as UTF-8.
std::string watchListUtf8() {
  const std::string bytes = fileBytesOf(directoryOf(programPath()) + L"\\" + toWide("特别关注.txt"));
  return gbkToUtf8(bytes.substr(0, bytes.find('\0')));
}

std::wstring quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

struct ProgramRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // what it wrote to its standard output and error (UTF-8)
};

// Runs Vantelo.exe with `arguments` (already quoted as needed) against `host`, its streams on a file;
// `whileRunning`, when given, is called with the process's identifier once it has started.
ProgramRun runVantelo(const std::wstring& arguments, const std::string& host,
                      const std::function<void(DWORD)>& whileRunning = {}) {
  ProgramRun run;
  const std::wstring outputPath = ownDirectory() + L"\\command-line-output.txt";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  FileHandle output(CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                CREATE_ALWAYS, 0, nullptr));
  if (!output) return run;
  const StartedProgram program(programPath(), L"VANTELO_MAP_DATA_HOST", toWide(host),
                               {arguments, output.get(), ownDirectory()});
  if (!program.process()) return run;
  if (whileRunning) whileRunning(program.id());
  if (WaitForSingleObject(program.process(), Patience) != WAIT_OBJECT_0) {
    TerminateProcess(program.process(), 99);
    WaitForSingleObject(program.process(), Patience);
  }
  GetExitCodeProcess(program.process(), &run.exitCode);
  output.reset();
  run.output = fileBytesOf(outputPath);
  return run;
}

std::string simulatorHost() { return "localhost:" + fileBytesOf(ownDirectory() + L"\\simulator.port"); }

// A folder of its own for each test, emptied first, so that what a run leaves behind can be counted.
class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        ownDirectory() + L"\\command-line-" + toWide(testing::UnitTest::GetInstance()->current_test_info()->name());
    emptyFolder();
    CreateDirectoryW(folder_.c_str(), nullptr);
    ASSERT_TRUE(exists(folder_));
  }
  void TearDown() override { emptyFolder(); }

  std::wstring in(const std::string& name) const { return folder_ + L"\\" + toWide(name); }

  // The names in the folder, sorted.
  std::vector<std::wstring> folderNames() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  void emptyFolder() {
    for (const std::wstring& name : folderNames()) {
      const std::wstring path = folder_ + L"\\" + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
    }
    RemoveDirectoryW(folder_.c_str());
  }

  std::wstring folder_;
};

constexpr const char* Bom = "\xEF\xBB\xBF";

// The data lines of a CSV or tab file that the program wrote (after the BOM and the header).
std::vector<std::vector<std::string>> dataLines(const std::string& bytes, const std::string& separator) {
  std::vector<std::vector<std::string>> lines;
  const std::vector<std::string> all = split(bytes.substr(bytes.rfind(Bom, 0) == 0 ? 3 : 0), "\r\n");
  for (std::size_t line = 1; line < all.size(); ++line) lines.push_back(split(all[line], separator));
  return lines;
}

TEST_F(CommandLine, EverySwitchWritesItsFormatWithTheSimulatorsRows) {
  const auto expected = expectedRows();
  ASSERT_FALSE(expected.empty()) << "no simulator-rows.txt from the simulator fixture";
  struct SwitchCase {
    const char* commandSwitch;
    const char* file;
    const char* starts;  // the file's first bytes
    const char* perRow;  // text each row gives once
  };
  const SwitchCase cases[] = {
      {"/scomma", "out.csv", "\xEF\xBB\xBF\xE7\xB2\xBE\xE7\x81\xB5ID,", "\r\n"},
      {"/stab", "out.txt", "\xEF\xBB\xBF\xE7\xB2\xBE\xE7\x81\xB5ID\t", "\r\n"},
      {"/shtml", "out.html", "<!DOCTYPE html>", "<tr"},
      {"/skml", "out.kml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml ", "<Placemark><name>"},
      {"/sgpx", "out.gpx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx ", "<wpt "},
  };
  for (const SwitchCase& c : cases) {
    const ProgramRun run =
        runVantelo(toWide("/scan ") + toWide(c.commandSwitch) + L" " + quoted(in(c.file)), simulatorHost());
    EXPECT_EQ(run.exitCode, 0u) << c.commandSwitch << " " << run.output;
    const std::string bytes = fileBytesOf(in(c.file));
    EXPECT_EQ(bytes.rfind(c.starts, 0), 0u) << c.commandSwitch;
    std::size_t count = 0;
    for (std::size_t at = bytes.find(c.perRow); at != std::string::npos; at = bytes.find(c.perRow, at + 1)) ++count;
    // CSV and text: the header line and one a row; HTML: the header row too; KML: the centre too.
    const std::size_t extra = std::string(c.commandSwitch) == "/sgpx" ? 0 : 1;
    EXPECT_EQ(count, expected.size() + extra) << c.commandSwitch;
    EXPECT_NE(run.output.find("12"), std::string::npos) << run.output;
  }
  // The CSV's cells are the list's, row for row.
  const auto rows = dataLines(fileBytesOf(in("out.csv")), ",");
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    ASSERT_EQ(rows[row].size(), 10u) << row;
    EXPECT_EQ(std::vector<std::string>(rows[row].begin(), rows[row].begin() + 5), expected[row]) << row;
    // The simulator's clock is in 2016: every creature is gone by now.
    EXPECT_EQ(rows[row][6], "\xE5\xB7\xB2\xE6\xB6\x88\xE5\xA4\xB1") << row;  // 已消失
    EXPECT_EQ(rows[row][5].substr(rows[row][5].size() - 6), "+08:00") << row;
  }
  EXPECT_EQ(folderNames().size(), std::size(cases));
}

TEST_F(CommandLine, WatchOnlyKeepsTheWatchedRowsAndACentreGoesToTheScan) {
  const auto expected = expectedRows();
  const std::string watch = watchListUtf8();
  std::vector<std::vector<std::string>> watched;
  for (const auto& row : expected) {
    if (watch.find(row[1]) != std::string::npos) watched.push_back(row);
  }
  ASSERT_FALSE(watched.empty());
  ASSERT_LT(watched.size(), expected.size());
  const ProgramRun run = runVantelo(L"/scan /stab " + quoted(in("watched.txt")) + L" /watchonly", simulatorHost());
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  const auto rows = dataLines(fileBytesOf(in("watched.txt")), "\t");
  ASSERT_EQ(rows.size(), watched.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(std::vector<std::string>(rows[row].begin(), rows[row].begin() + 5), watched[row]);
    EXPECT_EQ(rows[row][9], "\xE6\x98\xAF");  // 是
  }

  // Another centre gives the simulator's rows around it: other places than the default centre's.
  const ProgramRun elsewhere = runVantelo(L"/scan 37.9 -122.3 /scomma " + quoted(in("elsewhere.csv")), simulatorHost());
  EXPECT_EQ(elsewhere.exitCode, 0u) << elsewhere.output;
  const auto moved = dataLines(fileBytesOf(in("elsewhere.csv")), ",");
  ASSERT_FALSE(moved.empty());
  // The simulator scatters its creatures within a few hundred metres of the centre it is asked about.
  for (const auto& row : moved) EXPECT_LT(std::fabs(std::stod(row[2]) - 37.9), 0.02) << row[2];
}

TEST_F(CommandLine, AFailedScanExitsWithOneAndSaysWhyOnTheConsoleAndBesideTheFile) {
  // Nothing listens on port 1: the request is refused.
  const ProgramRun run = runVantelo(L"/scan /sgpx " + quoted(in("failed.gpx")), "localhost:1");
  EXPECT_EQ(run.exitCode, 1u);
  const std::string why = fileBytesOf(in("failed.gpx.error.txt"));
  ASSERT_EQ(why.rfind(Bom, 0), 0u);
  EXPECT_NE(why.find("711"), std::string::npos) << why;
  EXPECT_NE(run.output.find(why.substr(3, why.size() - 5)), std::string::npos) << run.output;
  EXPECT_EQ(folderNames(), std::vector<std::wstring>{L"failed.gpx.error.txt"});
}

TEST_F(CommandLine, AServerThatDripsItsReplyForeverFailsTheScanAtItsBound) {
  // The fixture server sends this point a head of header lines one byte a second, which would take
  // hours: no time-out of a phase ends that. The scan's bound, shortened here to 3 s, does, and the
  // process ends with the bound's failure without waiting for the request.
  ASSERT_TRUE(writeFileBytes(ownDirectory() + L"\\replies\\routes", "10/20 dripheaders\n"));
  const std::string fixtureServer = "localhost:" + fileBytesOf(ownDirectory() + L"\\server.port");
  ASSERT_TRUE(SetEnvironmentVariableW(L"VANTELO_SCAN_REQUEST_SECONDS", L"3"));
  const ULONGLONG started = GetTickCount64();
  const ProgramRun run = runVantelo(L"/scan 10 20 /scomma " + quoted(in("drip.csv")), fixtureServer);
  const ULONGLONG took = GetTickCount64() - started;
  SetEnvironmentVariableW(L"VANTELO_SCAN_REQUEST_SECONDS", nullptr);
  RecordProperty("milliseconds", static_cast<int>(took));
  EXPECT_EQ(run.exitCode, 1u) << run.output;
  const std::string why = fileBytesOf(in("drip.csv.error.txt"));
  EXPECT_EQ(why, Bom + gbkToUtf8("扫描失败（712 服务器未响应!：超过请求的总时限），请检查网络和服务器后重新扫描\r\n"));
  EXPECT_NE(run.output.find(why.substr(3, why.size() - 5)), std::string::npos) << run.output;
  EXPECT_EQ(folderNames(), std::vector<std::wstring>{L"drip.csv.error.txt"});
  // A generous upper bound: the bound, not the server, ended it (and well before the run's patience).
  EXPECT_LT(took, 20000u);
}

// An area: the merged rows of its points, each creature once, more than one point's; no companion file
// when every point answered.
TEST_F(CommandLine, AnAreaSavesTheMergedRowsOfItsPoints) {
  const ProgramRun run = runVantelo(L"/scan 37.9 -122.3 /area 3 /scomma " + quoted(in("area.csv")), simulatorHost());
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  const auto rows = dataLines(fileBytesOf(in("area.csv")), ",");
  const ProgramRun one = runVantelo(L"/scan 37.9 -122.3 /scomma " + quoted(in("one.csv")), simulatorHost());
  const auto oneRows = dataLines(fileBytesOf(in("one.csv")), ",");
  EXPECT_GT(rows.size(), oneRows.size());
  std::set<std::vector<std::string>> creatures;
  double north = -90;
  double south = 90;
  for (const auto& row : rows) {
    ASSERT_GE(row.size(), 5u);
    EXPECT_TRUE(creatures.insert({row[0], row[2], row[3], row[4]}).second) << row[0] << " " << row[2];
    north = std::max(north, std::stod(row[2]));
    south = std::min(south, std::stod(row[2]));
  }
  // The point's own rows come first, as the area asks the centre first.
  ASSERT_FALSE(oneRows.empty());
  for (std::size_t k = 0; k < oneRows.size() && k < rows.size(); ++k) EXPECT_EQ(rows[k], oneRows[k]) << k;
  // Rows from the squares north and south of the centre's.
  EXPECT_GT(north, 37.91);
  EXPECT_LT(south, 37.89);
  EXPECT_EQ(folderNames(), (std::vector<std::wstring>{L"area.csv", L"one.csv"}));
}

// Every point of an area failed: exit code 1, and the companion file lists the nine points.
TEST_F(CommandLine, AnAreaOfWhichEveryPointFailedExitsWithOneAndListsThePoints) {
  const ProgramRun run = runVantelo(L"/scan 10 20 /area 3 /scomma " + quoted(in("area.csv")), "localhost:1");
  EXPECT_EQ(run.exitCode, 1u) << run.output;
  const std::string list = fileBytesOf(in("area.csv.error.txt"));
  ASSERT_EQ(list.rfind(Bom, 0), 0u);
  EXPECT_NE(list.find(gbkToUtf8("（9个点中9个失败）")), std::string::npos) << list;
  for (const char* point : {"10,20", "10.02,19.98", "10.02,20", "10.02,20.02", "10,20.02", "9.98,20.02", "9.98,20",
                            "9.98,19.98", "10,19.98"}) {
    EXPECT_NE(list.find(std::string("\r\n") + point + gbkToUtf8("：")), std::string::npos) << point;
  }
  EXPECT_NE(list.find("711"), std::string::npos);
  EXPECT_EQ(folderNames(), std::vector<std::wstring>{L"area.csv.error.txt"});
}

TEST_F(CommandLine, QuestionMarkShowsTheUsageInABoxAndOnTheConsole) {
  std::wstring shown;
  const ProgramRun run = runVantelo(L"/?", simulatorHost(), [&](DWORD process) {
    HWND box = nullptr;
    waitUntil([&] { return (box = findTopWindow(process, L"#32770", toWide("信息：").c_str())) != nullptr; }, 30000);
    ASSERT_NE(box, nullptr) << "no box";
    shown = remoteText(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_NE(shown.find(L"/scan"), std::wstring::npos) << fromWide(shown);
  EXPECT_NE(shown.find(L"/sgpx"), std::wstring::npos);
  EXPECT_NE(run.output.find("/watchonly"), std::string::npos) << run.output;
  EXPECT_TRUE(folderNames().empty());
}

TEST_F(CommandLine, BadArgumentsExitWithTwoAndTouchNothing) {
  const char* lines[] = {
      "/scan",
      "/scan abc -122.47 /scomma out.csv",
      "/scan 37.8 /scomma out.csv",
      "/scan 37.8 -122.47x /scomma out.csv",
      "/scan /scomma out.csv /stab out.txt",
      "/scan /scomma out.csv /loud",
      "/scomma out.csv",
      "/scan /sxml out.xml",
  };
  for (const char* line : lines) {
    std::wstring arguments = toWide(line);
    const std::wstring prefix = in("");
    for (const wchar_t* name : {L"out.csv", L"out.txt", L"out.xml"}) {
      const std::size_t at = arguments.find(name);
      if (at != std::wstring::npos) arguments.replace(at, wcslen(name), quoted(prefix + name));
    }
    const ProgramRun run = runVantelo(arguments, simulatorHost());
    EXPECT_EQ(run.exitCode, 2u) << line;
    EXPECT_NE(run.output.find("/scomma"), std::string::npos) << line << ": the usage text";
    EXPECT_TRUE(folderNames().empty()) << line;
  }
}

TEST_F(CommandLine, AFileThatCannotBeWrittenExitsWithThreeAndLeavesNothingHalfWritten) {
  // A read-only file keeps its bytes; a folder stays a folder; nothing else appears in the folder.
  const std::wstring readOnly = in("locked.csv");
  ASSERT_TRUE(writeFileBytes(readOnly, "old"));
  ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateDirectoryW(in("folder.csv").c_str(), nullptr));
  const std::vector<std::wstring> before = folderNames();
  struct Unwritable {
    std::wstring path;
    const char* says;  // GBK
  };
  const Unwritable cases[] = {
      {readOnly, "文件是只读的"},
      {in("folder.csv"), "这是一个文件夹"},
      {in(std::string(300, 'x') + ".csv"), "路径太长"},
      {in("a<b>.csv"), "无法保存"},
      {in("no such folder") + L"\\out.csv", "无法保存"},
  };
  for (const Unwritable& c : cases) {
    const ProgramRun run = runVantelo(L"/scan /scomma " + quoted(c.path), simulatorHost());
    EXPECT_EQ(run.exitCode, 3u) << fromWide(c.path);
    EXPECT_NE(run.output.find(gbkToUtf8(c.says)), std::string::npos) << run.output;
    EXPECT_EQ(folderNames(), before) << fromWide(c.path);
  }
  EXPECT_EQ(fileBytesOf(readOnly), "old");
}

TEST_F(CommandLine, AnExistingFileIsReplacedWhole) {
  const std::wstring path = in("again.csv");
  ASSERT_TRUE(writeFileBytes(path, std::string(100000, 'z')));
  const ProgramRun run = runVantelo(L"/scan /scomma " + quoted(path), simulatorHost());
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  const std::string bytes = fileBytesOf(path);
  EXPECT_EQ(bytes.rfind(Bom, 0), 0u);
  EXPECT_EQ(bytes.find('z'), std::string::npos);
  EXPECT_EQ(folderNames(), std::vector<std::wstring>{L"again.csv"});
}

// The phases of a run are told on the console only when VANTELO_PHASE_TIMES is set and not empty, one
// line each in the order they end; the file is the same either way.
TEST_F(CommandLine, PhaseTimesAreToldOnlyWhenAskedAndChangeNothingElse) {
  struct PhaseCase {
    const wchar_t* value;  // null: not set
    bool told;
  };
  const PhaseCase cases[] = {{nullptr, false}, {L"", false}, {L"1", true}};
  std::vector<std::vector<std::string>> firstCells;
  for (const PhaseCase& c : cases) {
    const std::string file = c.value ? "phases-" + std::to_string(std::wcslen(c.value)) + ".csv" : "phases.csv";
    SetEnvironmentVariableW(L"VANTELO_PHASE_TIMES", c.value);
    const ProgramRun run = runVantelo(L"/scan /scomma " + quoted(in(file)), simulatorHost());
    SetEnvironmentVariableW(L"VANTELO_PHASE_TIMES", nullptr);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    std::vector<std::string> names;
    for (const std::string& line : split(run.output, "\r\n")) {
      const std::vector<std::string> words = split(line, " ");
      if (words.empty() || words[0] != "phase") continue;
      ASSERT_EQ(words.size(), 3u) << line;
      names.push_back(words[1]);
      EXPECT_GE(std::stod(words[2]), 0.0) << line;
    }
    const std::vector<std::string> phases = {"start", "request", "fill", "write"};
    EXPECT_EQ(names, c.told ? phases : std::vector<std::string>()) << run.output;
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : dataLines(fileBytesOf(in(file)), ",")) cells.emplace_back(row.begin(), row.begin() + 5);
    ASSERT_FALSE(cells.empty());
    if (firstCells.empty()) firstCells = cells;
    EXPECT_EQ(cells, firstCells);
  }
}

}  // namespace
