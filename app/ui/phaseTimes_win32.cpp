// The phases' moments from the system clock, whose reading also gives the process's creation time.
#include "app/ui/phaseTimes.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

struct Phase {
  const char* name;
  ULONGLONG ends;  // 100-nanosecond steps since 1601, as FILETIME counts
};

ULONGLONG steps(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool phasesAsked() {
  static const bool asked = GetEnvironmentVariableW(L"VANTELO_PHASE_TIMES", nullptr, 0) > 1;
  return asked;
}

std::vector<Phase>& phases() {
  static std::vector<Phase> noted;
  return noted;
}

}  // namespace

void markPhase(const char* name) {
  if (!phasesAsked()) return;
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  phases().push_back({name, steps(now)});
}

std::string phaseTimesText() {
  if (!phasesAsked()) return {};
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return {};
  std::string text;
  ULONGLONG from = steps(created);
  for (const Phase& phase : phases()) {
    char line[96];
    std::snprintf(line, sizeof line, "phase %s %.6f\r\n", phase.name, static_cast<double>(phase.ends - from) / 1e7);
    text += line;
    from = phase.ends;
  }
  return text;
}
