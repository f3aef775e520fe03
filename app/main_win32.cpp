// Vantelo.exe: start-up and exit.
#include <windows.h>

#include "app/mainWindow.h"
#include "app/scan/scan.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand) {
  endProgram(runProgram(instance, showCommand));
}
