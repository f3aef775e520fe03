// The program's command line, read apart from any window: with no arguments the window opens as
// always; "/?" asks for the usage; "/scan [LAT LNG] /scomma FILE [/watchonly]" (or /stab, /shtml,
// /skml, /sgpx) makes one scan without the window and saves its rows to FILE; with "/area 3" or
// "/area 5" the scan covers an area of 3×3 or 5×5 points around the centre and saves their merged rows.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/export/exportFormat.h"

struct CommandLine {
  enum class Action { Window, Usage, Scan, Bad };
  Action action = Action::Window;
  std::string latitudeText;  // as given; both empty: the start-up centre
  std::string longitudeText;
  ExportFormat format = ExportFormat::Csv;
  int fileArgument = -1;  // the index of FILE among the arguments (the caller keeps them unconverted)
  bool watchedOnly = false;
  int areaSide = 0;     // /area: the area's side in points (3 or 5); 0 for the one point
  std::string problem;  // GBK, for Bad: what is wrong, one line
};

// `arguments` without the program's own name, GBK.
CommandLine readCommandLine(std::span<const std::string> arguments);

// The usage text (GBK), several lines, as the box and the console show it.
std::string usageText();

// The exit codes of a scan from the command line.
inline constexpr int ExitSaved = 0;         // the file was written, zero rows included
inline constexpr int ExitScanFailed = 1;    // the scan failed (of an area: every point); FILE.error.txt says why
inline constexpr int ExitBadArguments = 2;  // the arguments were wrong; nothing was done
inline constexpr int ExitNotSaved = 3;      // the scan worked but FILE could not be written

// The name of the file that says why a scan failed, or which points of an area failed: FILE followed
// by ".error.txt".
inline constexpr std::wstring_view ErrorFileSuffix = L".error.txt";
