// The command line's phases timed on request, for a benchmark that reads them from outside: with the
// environment variable VANTELO_TIMING set to 1, the end of each phase goes to standard error as one
// line "NAME: MS", the milliseconds from the start of the process to that moment, with three decimals.
// Without it nothing is measured or written, and the program behaves as always.
#pragma once

#include <string_view>

// The phases of a scan from the command line, in their order.
inline constexpr std::string_view StartPhase = "start";             // the arguments read, before the request
inline constexpr std::string_view RequestPhase = "request";         // the reply in memory
inline constexpr std::string_view ParseWritePhase = "parse_write";  // the rows read and the file closed

// Tells the end of `phase` (one of the names above), when the timing was asked for.
void notePhaseEnd(std::string_view phase);
