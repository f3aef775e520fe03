// A system DLL loaded at run time, by name, from the system directory alone: never from the program's
// directory or the current directory, where a planted DLL of that name would run inside the program.
// (A side-by-side version that the program's manifest asks for, such as the common controls 6, is
// still the one loaded.) Included only by the Windows build.
#pragma once

#include <windows.h>

// Loads the DLL `fileName` from the system directory; null when it can't.
HMODULE loadSystemLibrary(const wchar_t* fileName);
