// Not a test of behaviour but a measurement, run by hand (it is disabled in the suite):
//
//   ctest --preset win32 -R app.server.start ... or, with the fixtures up:
//   app_window_tests.exe --gtest_also_run_disabled_tests --gtest_filter=*HighlightTiming*
//
// The time from Scan to the last coloured cell for a reply of 2,000 records of which 500 name a
// watched creature, against a scan of the same reply with an empty watch list (the fill alone), in one
// run, with the window shown.
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/results/highlightWatchedRows.h"
#include "app/results/resultRowsReader.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "listview/cellColours.h"
#include "tests/app/windowTestSupport.h"

namespace {

std::string twoThousandRecords() {
  std::string reply = R"({"records":[)";
  for (int k = 0; k < 2000; ++k) {
    const char* id = k % 4 == 0 ? "16" : k % 4 == 1 ? "1" : k % 4 == 2 ? "25" : "1";
    if (k > 0) reply += ",";
    reply += R"({"expiration_time":)" + std::to_string(1469283623 + k) + R"(,"pokemonId":")" + id +
             R"(","latitude":37.)" + std::to_string(800000 + k) + R"(,"longitude":-122.)" + std::to_string(400000 + k) +
             R"(,"uid":"u)" + std::to_string(k) + R"("})";
  }
  return reply + "]}";
}

double secondsSince(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

using HighlightTiming = MainWindowTest;

TEST_F(HighlightTiming, DISABLED_ScanToTheLastColouredCell) {
  writeReply("many", twoThousandRecords());
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
  for (int round = 0; round < 2; ++round) {
    for (const char* watch : {"", "霜角獾"}) {
      setControlText(WatchListEdit, watch);
      LARGE_INTEGER start;
      QueryPerformanceCounter(&start);
      scan("many");
      const double scanned = secondsSince(start);
      UpdateWindow(controlWindow(ResultList));
      const double painted = secondsSince(start);
      ASSERT_EQ(rowCount(ResultList), 2000);
      // The colouring alone, once more over the filled list.
      clearCellColours(controlWindow(ResultList));
      QueryPerformanceCounter(&start);
      highlightWatchedRows(readResultRows({}));
      const double coloured = secondsSince(start);
      std::printf(
          "round %d, watch list %s: Scan to last coloured cell %.3f s, painted %.3f s; highlighting alone %.3f s\n",
          round, *watch ? "naming 500 rows" : "empty", scanned, painted, coloured);
    }
  }
}

}  // namespace
