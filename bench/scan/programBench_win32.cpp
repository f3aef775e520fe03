// program-bench.exe: the program as a whole process under Wine, started, driven and closed from this
// other process, as a user's own tools would see it (tools/wine/remoteWindow.h).
//
//   program-bench.exe startup PROGRAM BARE_PROGRAM REPETITIONS
//       The program and bare-window.exe started in alternating pairs, each timed from its start to its
//       window shown and idle (the process has waited for input once, the window is visible and answers
//       a message), then ended:  "pair startup.ratio_vs_bare_window PROGRAM_SECONDS BARE_SECONDS".
//   program-bench.exe rows PROGRAM HOST ROWS REPETITIONS [close]
//       The program started with HOST as its map-data host, Scan pressed, and once the scan has ended
//       with ROWS rows, the process's peak working set:  "seconds memory.rowsROWS.peak_mb MEGABYTES";
//       with "close", the main window then closed and timed until the process has ended:
//       "seconds close.rowsROWS.seconds SECONDS". Otherwise the process is ended.
//
// A warm-up start comes first in each mode and is not reported.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/benchClock.h"
#include "tools/wine/remoteWindow.h"

namespace {

constexpr DWORD Patience = 120000;  // the bound of every wait, in milliseconds

double secondsNow() { return benchMilliseconds() / 1000; }

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "program-bench: %s\n", what);
  std::exit(1);
}

// Waits until `program`'s top-level window of `windowClass` is shown and its thread idle.
void waitShownAndIdle(const StartedProgram& program, const wchar_t* windowClass) {
  if (!program.process()) fail("the program did not start");
  WaitForInputIdle(program.process(), Patience);
  HWND window = nullptr;
  if (!waitUntil(
          [&] {
            window = findTopWindow(program.id(), windowClass, nullptr);
            return window && IsWindowVisible(window);
          },
          Patience)) {
    fail("no window shown");
  }
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, Patience, &answer);
}

// Seconds from the start of `path` to its window shown and idle; the process is ended after.
double timedStartup(const std::wstring& path, const wchar_t* windowClass) {
  const double started = secondsNow();
  const StartedProgram program(path, L"VANTELO_BENCH_START", L"1");
  waitShownAndIdle(program, windowClass);
  const double seconds = secondsNow() - started;
  TerminateProcess(program.process(), 0);
  WaitForSingleObject(program.process(), Patience);
  return seconds;
}

void runStartup(const std::wstring& program, const std::wstring& bare, int repetitions) {
  constexpr wchar_t BareWindowClass[] = L"VanteloBenchBareWindow";
  constexpr wchar_t ProgramWindowClass[] = L"VanteloMainWindow";
  timedStartup(program, ProgramWindowClass);
  timedStartup(bare, BareWindowClass);
  for (int k = 0; k < repetitions; ++k) {
    double ours = 0, theirs = 0;
    if (k % 2 == 0) {
      ours = timedStartup(program, ProgramWindowClass);
      theirs = timedStartup(bare, BareWindowClass);
    } else {
      theirs = timedStartup(bare, BareWindowClass);
      ours = timedStartup(program, ProgramWindowClass);
    }
    std::printf("pair startup.ratio_vs_bare_window %.6f %.6f\n", ours, theirs);
    std::fflush(stdout);
  }
}

// One start, scan and end; prints the figures unless it is the warm-up.
void scanOnce(const std::wstring& path, const std::wstring& host, int rows, bool close, bool report) {
  const StartedProgram program(path, L"VANTELO_MAP_DATA_HOST", host);
  if (!program.process()) fail("the program did not start");
  const RemoteWindow window = findRemoteWindow(program.id(), Patience);
  if (!window.complete()) fail("no window with its controls");
  WaitForInputIdle(program.process(), Patience);
  PostMessageW(window.scanButton, BM_CLICK, 0, 0);
  if (!waitUntil([&] { return remoteScanEnded(window) && SendMessageW(window.list, LVM_GETITEMCOUNT, 0, 0) == rows; },
                 Patience)) {
    fail("the scan did not end with the rows asked for");
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(program.process(), &memory, sizeof memory)) fail("no memory counters");
  if (report) {
    std::printf("seconds memory.rows%d.peak_mb %.3f\n", rows,
                static_cast<double>(memory.PeakWorkingSetSize) / 1048576.0);
  }
  if (close) {
    const double started = secondsNow();
    PostMessageW(window.main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(program.process(), Patience) != WAIT_OBJECT_0) fail("the program did not end");
    if (report) std::printf("seconds close.rows%d.seconds %.6f\n", rows, secondsNow() - started);
  } else {
    TerminateProcess(program.process(), 0);
    WaitForSingleObject(program.process(), Patience);
  }
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"startup" && argc == 5) {
    runStartup(argv[2], argv[3], std::max(1, _wtoi(argv[4])));
    return 0;
  }
  if (mode == L"rows" && (argc == 6 || argc == 7)) {
    const bool close = argc == 7 && std::wstring(argv[6]) == L"close";
    const int rows = _wtoi(argv[4]);
    const int repetitions = std::max(1, _wtoi(argv[5]));
    for (int k = 0; k <= repetitions; ++k) scanOnce(argv[2], argv[3], rows, close, k > 0);
    return 0;
  }
  std::fputs(
      "usage: program-bench.exe startup PROGRAM BARE_PROGRAM REPETITIONS |"
      " rows PROGRAM HOST ROWS REPETITIONS [close]\n",
      stderr);
  return 2;
}
