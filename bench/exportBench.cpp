// export_bench: the cost of saving 100,000 rows, per format: the rows' facts worked out from their
// cells (disappear moment, time left, distance, direction), the file's bytes, and on Windows the
// atomic write of those bytes next to the program. Prints one line per step, in milliseconds.
#include <cstdio>
#include <string>

#include "app/export/exportFormat.h"
#include "app/export/exportRow.h"
#include "bench/benchClock.h"
#include "time/localTime.h"
#ifdef _WIN32
#include "app/export/atomicFile.h"
#endif

namespace {

constexpr int RowCount = 100000;
constexpr std::int64_t Now = 1482228700;  // 2016-12-20 10:11:40 UTC

}  // namespace

int main() {
  const double start = benchMilliseconds();
  ExportDocument document;
  document.centre = {37.807976, -122.475876};
  document.savedAt = {Now, 480};
  document.rows.reserve(RowCount);
  {
    const LocalClockPass oneClock;
    for (int row = 0; row < RowCount; ++row) {
      const std::string latitude = "37." + std::to_string(780000 + row % 50000);
      const std::string longitude = "-122." + std::to_string(440000 + row % 70000);
      const std::string time = "2016-12-20 18:" + std::to_string(12 + row % 40) + ":" + std::to_string(10 + row % 50);
      document.rows.push_back(exportRowOf({std::to_string(row % 151 + 1), "云纹貂", latitude, longitude, time},
                                          row % 3 ? ExpiryForm::Seconds : ExpiryForm::Script, row % 7 == 0,
                                          document.centre, Now));
    }
  }
  std::printf("facts of %d rows: %.1f ms\n", RowCount, benchMilliseconds() - start);
  for (const ExportFormatInfo& info : ExportFormats) {
    const double before = benchMilliseconds();
    const std::string bytes = exportFileBytes(document, info.format);
    const double made = benchMilliseconds();
    std::printf("%-5s %9zu bytes: made in %.1f ms", std::string(info.extension).c_str(), bytes.size(), made - before);
#ifdef _WIN32
    const std::string failure =
        writeSavedFile(L"export-bench." + std::wstring(info.extension.begin(), info.extension.end()), bytes);
    std::printf(", written in %.1f ms%s", benchMilliseconds() - made, failure.empty() ? "" : " (failed)");
#endif
    std::printf("\n");
  }
  return 0;
}
