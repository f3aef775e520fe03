// The scan of the command line goes the program's own way: the main window is made but never shown,
// the coordinates go into its edit boxes, and runScan asks, reads, names and highlights the rows as a
// click on 扫描 does. Every message box is answered unseen (a scheduled task has no one to press OK),
// and its text is kept so that a box that reports a failure still makes the scan fail. The rows are
// then read from the list and saved as the menu's save does.
#include "app/export/commandLineScan.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/area/areaScan.h"
#include "app/area/areaTexts.h"
#include "app/export/atomicFile.h"
#include "app/export/commandLine.h"
#include "app/export/console.h"
#include "app/export/exportFormat.h"
#include "app/export/resultListExport.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "app/ui/phaseTimes.h"
#include "text/codePage.h"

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

int scanAndSave(HINSTANCE instance, HWND (*createWindow)(HINSTANCE), const CommandLine& command,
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
  // The points of an area that failed, one line each, for FILE.error.txt; empty for one point.
  std::string failedPoints;
  markPhase("start");
  if (command.areaSide != 0) {
    if (!runAreaScan(command.areaSide)) return scanFailed(file, "扫描失败：" + lastAreaRefusal());
    const AreaRun* area = lastAreaRun();
    if (!area) return scanFailed(file, "扫描失败");
    failedPoints = areaFailureList(*area);
    if (area->answered() == 0) return scanFailed(file, failedPoints);
  } else {
    runScan();
    markPhase("fill");
    if (!requestSucceeded(LastRequest.status))
      return scanFailed(file, scanFailedText(LastRequest.status, LastRequest.reason));
  }
  for (const std::string& box : boxes) {
    if (box == RecordPatternFailedText) return scanFailed(file, box);
  }

  const ExportDocument document = resultListDocument(allResultRows(), command.watchedOnly);
  const std::string notWritten = writeSavedFile(file, exportFileBytes(document, command.format));
  markPhase("write");
  if (const std::string phases = phaseTimesText(); !phases.empty()) writeToConsole(phases, true);
  if (!notWritten.empty()) {
    writeToConsole(notWritten, true);
    return ExitNotSaved;
  }
  writeToConsole("已保存 " + std::to_string(document.rows.size()) + " 行：" + fromWide(file), false);
  if (!failedPoints.empty()) {
    // Some points of the area failed: the file holds the others' rows, and its companion says which.
    writeToConsole(failedPoints, true);
    const std::string listNotWritten =
        writeSavedFile(file + std::wstring(ErrorFileSuffix), utf8WithMark(failedPoints + "\r\n"));
    if (!listNotWritten.empty()) writeToConsole(listNotWritten, true);
  }
  return ExitSaved;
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
      return scanAndSave(instance, createWindow, command, wide[static_cast<std::size_t>(command.fileArgument)]);
  }
  return ExitBadArguments;
}
