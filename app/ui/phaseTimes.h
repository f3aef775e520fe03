// Where a run's time goes, for measuring the program from outside: when the environment variable
// VANTELO_PHASE_TIMES is set and not empty, markPhase notes the moment each named phase ends, and
// phaseTimesText tells the phases' seconds, the first counted from the moment the process was made.
// Unset (the default), markPhase does nothing and the text is empty.
#pragma once

#include <string>

// Notes that the phase `name` (a literal) ends now; nothing unless the phases are asked for.
void markPhase(const char* name);

// "phase NAME SECONDS" lines, one a phase in the order they ended; empty unless asked for.
std::string phaseTimesText();
