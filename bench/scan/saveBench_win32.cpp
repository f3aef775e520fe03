// save-bench.exe HOST REPETITIONS: the save of every row of one scan, under Wine, as the menu's save
// does it without the dialog: the rows read from the list with their facts, then each format's bytes
// and the atomic write of them next to the program. One line per figure:
//   "seconds save.recordsROWS.read.seconds S" and "seconds save.recordsROWS.FORMAT.seconds S"
// (FORMAT's bytes made and written). HOST is a map-data server such as the simulator.
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/export/atomicFile.h"
#include "app/export/exportFormat.h"
#include "app/export/resultListExport.h"
#include "app/mainWindow.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "bench/benchClock.h"
#include "text/codePage.h"

namespace {

double secondsNow() { return benchMilliseconds() / 1000; }

void printSeconds(const std::string& name, double seconds) {
  std::printf("seconds %s %.6f\n", name.c_str(), seconds);
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save-bench.exe HOST REPETITIONS\n");
    return 2;
  }
  setMessageAnswerer([](std::string_view, unsigned) { return IDOK; });
  HWND window = createMainWindow(GetModuleHandleW(nullptr));
  if (!window) return 1;
  setMapDataHost(fromWide(argv[1]));
  runScan();
  const int rows = rowCount(ResultList);
  if (rows <= 0) {
    std::fprintf(stderr, "save-bench: no rows: %s\n", gbkToUtf8(controlText(StatusLabel)).c_str());
    ExitProcess(1);
  }
  const std::string prefix = "save.records" + std::to_string(rows) + ".";
  for (int repetition = 0; repetition < std::max(1, _wtoi(argv[2])); ++repetition) {
    const double started = secondsNow();
    const ExportDocument document = resultListDocument(allResultRows(), false);
    printSeconds(prefix + "read.seconds", secondsNow() - started);
    for (const ExportFormatInfo& info : ExportFormats) {
      const double before = secondsNow();
      const std::string failure =
          writeSavedFile(L"save-bench." + toWide(info.extension), exportFileBytes(document, info.format));
      if (!failure.empty()) {
        std::fprintf(stderr, "save-bench: %s\n", gbkToUtf8(failure).c_str());
        ExitProcess(1);
      }
      printSeconds(prefix + std::string(info.extension) + ".seconds", secondsNow() - before);
    }
  }
  // Destroying the window without a window manager takes seconds under Wine; the process just ends.
  ExitProcess(0);
}
