// scan-bench.exe: the time from a click on Scan to the last row of the result list, against a plain
// list fill of the same rows, in one process and in alternating pairs.
//
//   scan-bench.exe HOST REPETITIONS [HOST2 REPETITIONS2]
//
// HOST is a map-data server whose every reply is the same (the simulator with a fixed clock). One
// warm-up scan gives the rows that the plain fill inserts. Then each repetition times one scan and
// one plain fill of those rows, the order swapped every other pair, and prints
//   pair HOST ROWS SCAN_SECONDS PLAIN_SECONDS
// A second host is scanned the same way, without the plain fill ("scan HOST ROWS SECONDS").
// Both windows are shown, as a user would see them, and each is painted before its clock stops.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/controls.h"
#include "app/formNames.h"
#include "app/mainWindow.h"
#include "app/mapDataHost.h"
#include "app/messageBox.h"
#include "bench/scan/plainListFill.h"
#include "text/codePage.h"

namespace {

int UnexpectedBoxes = 0;

double secondsNow() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// One scan through the Scan button; returns its seconds, the list painted.
double timedScan() {
  pump();
  const double started = secondsNow();
  SendMessageW(controlWindow(ScanButton), BM_CLICK, 0, 0);
  UpdateWindow(controlWindow(ResultList));
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

std::vector<std::array<std::wstring, 5>> listRows() {
  std::vector<std::array<std::wstring, 5>> rows(static_cast<std::size_t>(rowCount(ResultList)));
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (int column = 0; column < 5; ++column)
      rows[row][static_cast<std::size_t>(column)] = toWide(cellText(ResultList, static_cast<int>(row), column));
  return rows;
}

double timedPlainFill(PlainListFill& plain, const std::vector<std::array<std::wstring, 5>>& rows) {
  plain.clear();
  pump();
  const double started = secondsNow();
  plain.fill(rows);
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: scan-bench.exe HOST REPETITIONS [HOST2 REPETITIONS2]\n");
    return 2;
  }
  setMessageAnswerer([](std::string_view, unsigned) {
    ++UnexpectedBoxes;
    return IDOK;
  });
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND window = createMainWindow(instance);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  PlainListFill plain(instance);
  setControlText(LatitudeEdit, "37.807976");
  setControlText(LongitudeEdit, "-122.475876");

  for (int host = 0; host * 2 + 1 < argc - 1; ++host) {
    const std::string hostText = fromWide(argv[1 + host * 2]);
    const int repetitions = std::max(1, _wtoi(argv[2 + host * 2]));
    setMapDataHost(hostText);
    timedScan();  // warm-up: the connection, the creature file, the code paths
    const auto rows = listRows();
    if (rows.empty()) {
      std::fprintf(stderr, "scan-bench: no rows from %s: %s\n", hostText.c_str(),
                   gbkToUtf8(controlText(StatusLabel)).c_str());
      return 1;
    }
    for (int k = 0; k < repetitions; ++k) {
      if (host > 0) {
        std::printf("scan %s %zu %.6f\n", hostText.c_str(), rows.size(), timedScan());
      } else if (k % 2 == 0) {
        const double scan = timedScan();
        const double fill = timedPlainFill(plain, rows);
        std::printf("pair %s %zu %.6f %.6f\n", hostText.c_str(), rows.size(), scan, fill);
      } else {
        const double fill = timedPlainFill(plain, rows);
        const double scan = timedScan();
        std::printf("pair %s %zu %.6f %.6f\n", hostText.c_str(), rows.size(), scan, fill);
      }
      std::fflush(stdout);
      if (static_cast<std::size_t>(rowCount(ResultList)) != rows.size()) {
        std::fprintf(stderr, "scan-bench: the row count changed\n");
        return 1;
      }
    }
  }
  if (UnexpectedBoxes) std::fprintf(stderr, "scan-bench: %d message boxes\n", UnexpectedBoxes);
  // Destroying a shown window without a window manager takes seconds under Wine; the process just ends.
  ExitProcess(UnexpectedBoxes ? 1 : 0);
}
