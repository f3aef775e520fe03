// The console of the command line's scan: the program is a window program, so it has a console only
// when it was started from one (or its streams were redirected to a file or a pipe).
#pragma once

#include <string_view>

// Writes `text` (GBK) to the program's standard error (`error`) or standard output: through a
// redirected stream as UTF-8, to the console of the program it was started from (attached once) in
// UTF-16. True when it went somewhere.
bool writeToConsole(std::string_view text, bool error);
