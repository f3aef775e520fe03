// The scan of one point on the command line asks, reads and names the rows as a click on 扫描 does,
// without any window: the same request (app/scan/mapDataUrl.h, with the scan's bound), the same reading of the reply
// (app/scan/replyRows.h, the steps the list's fill takes), the watched rows by the highlighting's rule
// over the watch list as start-up loads it into its box, and the rows saved as the menu's save saves
// the list. No window is made, so the process needs neither the common controls nor the display for
// it, and no list holds the rows. No message box is ever shown (a scheduled task has no one to press
// OK): a pattern that cannot be used fails the scan instead.
//
// An area (/area 3|5) goes the window's own way: the main window is made but never shown, the
// coordinates go into its boxes, and the area scan asks its points and merges their rows as 区域扫描
// does; every box is answered unseen and its text kept, and the rows are read from the list.
#include "app/export/commandLineScan.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/area/areaScan.h"
#include "app/area/areaTexts.h"
#include "app/export/atomicFile.h"
#include "app/export/commandLine.h"
#include "app/export/console.h"
#include "app/export/exportFormat.h"
#include "app/export/exportRow.h"
#include "app/export/resultListExport.h"
#include "app/radar/resultRowFacts.h"
#include "app/results/resultRows.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/mapDataUrl.h"
#include "app/scan/replyRows.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "app/ui/phaseTimes.h"
#include "app/watch/watchList.h"
#include "net/webRequest.h"
#include "text/codePage.h"
#include "text/text.h"
#include "time/localTime.h"

namespace {

// The arguments after the program's name, as the system splits the command line.
std::vector<std::wstring> commandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> result;
  if (!arguments) return result;
  for (int at = 1; at < count; ++at) result.emplace_back(arguments[at]);
  LocalFree(arguments);
  return result;
}

std::string utf8WithMark(const std::string& gbk) { return "\xEF\xBB\xBF" + gbkToUtf8(gbk); }

// A failed scan: its text to the console and to FILE.error.txt.
int scanFailed(const std::wstring& file, const std::string& why) {
  writeToConsole(why, true);
  const std::string notWritten = writeSavedFile(file + std::wstring(ErrorFileSuffix), utf8WithMark(why + "\r\n"));
  if (!notWritten.empty()) writeToConsole(notWritten, true);
  return ExitScanFailed;
}

// The document saved to `file`; `failedPoints`, when not empty, goes to the console and to the file's
// companion FILE.error.txt (the points of an area that failed; the file holds the others' rows).
int saveDocument(const ExportDocument& document, const CommandLine& command, const std::wstring& file,
                 const std::string& failedPoints) {
  const std::string notWritten = writeSavedFile(file, exportFileBytes(document, command.format));
  markPhase("write");
  if (const std::string phases = phaseTimesText(); !phases.empty()) writeToConsole(phases, true);
  if (!notWritten.empty()) {
    writeToConsole(notWritten, true);
    return ExitNotSaved;
  }
  writeToConsole("已保存 " + std::to_string(document.rows.size()) + " 行：" + fromWide(file), false);
  if (!failedPoints.empty()) {
    writeToConsole(failedPoints, true);
    const std::string listNotWritten =
        writeSavedFile(file + std::wstring(ErrorFileSuffix), utf8WithMark(failedPoints + "\r\n"));
    if (!listNotWritten.empty()) writeToConsole(listNotWritten, true);
  }
  return ExitSaved;
}

// The points of an area that failed: a first line that counts them, then one line per point and why;
// empty text when none failed.
std::string areaFailureList(const AreaRun& area) {
  if (area.failures().empty()) return {};
  std::string list = "区域扫描" + areaFailedPointsText(area.failed(), area.total()) + "：";
  for (const AreaRun::Failure& failure : area.failures()) {
    const AreaPoint& point = area.points()[failure.point];
    list += "\r\n" + areaFailedPointLine(point.latitudeText, point.longitudeText, failure.why);
  }
  return list;
}

// An area, in the main window made hidden.
int scanAreaAndSave(HINSTANCE instance, HWND (*createWindow)(HINSTANCE), const CommandLine& command,
                    const std::wstring& file) {
  std::vector<std::string> boxes;
  setMessageAnswerer([&boxes](std::string_view text, unsigned) {
    boxes.emplace_back(text);
    return IDOK;
  });
  loadMapDataHost();
  if (!createWindow || !createWindow(instance)) return scanFailed(file, "扫描失败：无法创建窗口");
  if (!command.latitudeText.empty()) {
    setControlText(LatitudeEdit, command.latitudeText);
    setControlText(LongitudeEdit, command.longitudeText);
  }
  markPhase("start");
  if (!runAreaScan(command.areaSide)) return scanFailed(file, "扫描失败：" + lastAreaRefusal());
  const AreaRun* area = lastAreaRun();
  if (!area) return scanFailed(file, "扫描失败");
  const std::string failedPoints = areaFailureList(*area);
  if (area->answered() == 0) return scanFailed(file, failedPoints);
  for (const std::string& box : boxes) {
    if (box == RecordPatternFailedText) return scanFailed(file, box);
  }
  markPhase("fill");
  return saveDocument(resultListDocument(allResultRows(), command.watchedOnly), command, file, failedPoints);
}

// The watch text as the box holds it once start-up has put the file's text there: the box keeps
// UTF-16, so the text is what GBK gives back of it.
std::string watchTextAsShown() { return fromWide(toWide(readWatchList().text)); }

// One point, without a window.
int scanPointAndSave(const CommandLine& command, const std::wstring& file) {
  setMessageAnswerer([](std::string_view, unsigned) { return IDOK; });
  loadMapDataHost();
  const std::string latitude = command.latitudeText.empty() ? std::string(StartUpLatitudeText) : command.latitudeText;
  const std::string longitude =
      command.longitudeText.empty() ? std::string(StartUpLongitudeText) : command.longitudeText;
  const GeoPoint centre{textToNumber(latitude), textToNumber(longitude)};
  markPhase("start");

  std::string status;
  std::string reason;
  const std::string reply =
      webRequest(mapDataUrl(mapDataHost(), latitude, longitude),
                 {.statusText = &status, .totalTimeoutSeconds = scanRequestSeconds(), .failureReason = &reason});
  markPhase("request");
  if (!requestSucceeded(status)) return scanFailed(file, scanFailedText(status, reason));

  RecordsRead read = RecordsRead::Read;
  ResultRows reading{replyRows(reply, read), centre, {}};
  if (read == RecordsRead::PatternFailed) return scanFailed(file, std::string(RecordPatternFailedText));
  const std::int64_t scanned = clockSeconds();
  markWatchedRows(reading.rows, watchTextAsShown());
  markPhase("fill");

  std::vector<int> rows(reading.rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
  const LocalClockPass oneClock;
  const ExportDocument document =
      exportDocumentOf(std::move(reading), rows, command.watchedOnly, centre, clockSeconds(), scanned);
  return saveDocument(document, command, file, {});
}

}  // namespace

std::optional<int> runCommandLine(HINSTANCE instance, HWND (*createWindow)(HINSTANCE instance)) {
  const std::vector<std::wstring> wide = commandLineArguments();
  if (wide.empty()) return std::nullopt;
  std::vector<std::string> arguments;
  for (const std::wstring& argument : wide) arguments.push_back(fromWide(argument));
  const CommandLine command = readCommandLine(arguments);
  switch (command.action) {
    case CommandLine::Action::Window:
      return std::nullopt;
    case CommandLine::Action::Usage:
      writeToConsole(usageText(), false);
      showMessage(usageText(), MB_ICONINFORMATION);
      return ExitSaved;
    case CommandLine::Action::Bad: {
      const std::string text = "参数错误：" + command.problem + "\r\n\r\n" + usageText();
      // A line that asks for a scan never shows a box: a script or a scheduled task may have started it.
      bool scanAsked = false;
      for (const std::wstring& argument : wide) scanAsked = scanAsked || lstrcmpiW(argument.c_str(), L"/scan") == 0;
      if (!writeToConsole(text, true) && !scanAsked) showMessage(text, MB_ICONERROR);
      return ExitBadArguments;
    }
    case CommandLine::Action::Scan:
      loadScanRequestSeconds();
      if (command.areaSide != 0) {
        return scanAreaAndSave(instance, createWindow, command, wide[static_cast<std::size_t>(command.fileArgument)]);
      }
      return scanPointAndSave(command, wide[static_cast<std::size_t>(command.fileArgument)]);
  }
  return ExitBadArguments;
}
