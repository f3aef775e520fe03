// Vantelo.exe: start-up and exit. With arguments the command line's work runs instead of the window
// (app/export/commandLineScan.h); without any the window opens as always.
#include <windows.h>

#include "app/export/commandLineScan.h"
#include "app/mainWindow.h"
#include "app/scan/scan.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand) {
  if (const std::optional<int> exitCode = runCommandLine()) endProgram(*exitCode);
  endProgram(runProgram(instance, showCommand));
}
