// The command line's work: the usage box, a bad line's usage text, or one scan without the window
// whose rows are saved to a file (app/export/commandLine.h reads the line).
#pragma once

#include <optional>

// Does what the program's command line asks and returns the exit code; nothing when the line has no
// arguments, so that the window opens as always.
std::optional<int> runCommandLine();
