// Phase timing: the moment of each phase's end against the process's creation time, both on the
// system's clock of 100-nanosecond steps (the precise clock where the system has one).
#include "app/export/phaseTiming.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/export/console.h"

namespace {

using PreciseClock = VOID(WINAPI*)(LPFILETIME);

std::uint64_t stepsOf(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool timingWanted() {
  static const bool wanted = [] {
    wchar_t value[4] = {};
    const DWORD length = GetEnvironmentVariableW(L"VANTELO_TIMING", value, 4);
    return length == 1 && value[0] == L'1';
  }();
  return wanted;
}

FILETIME now() {
  // GetSystemTimePreciseAsFileTime is missing before Windows 8; the plain clock steps in then.
  static const auto precise = reinterpret_cast<PreciseClock>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
  FILETIME time{};
  if (precise) {
    precise(&time);
  } else {
    GetSystemTimeAsFileTime(&time);
  }
  return time;
}

}  // namespace

void notePhaseEnd(std::string_view phase) {
  if (!timingWanted()) return;
  const FILETIME at = now();
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
  const double milliseconds = static_cast<double>(static_cast<std::int64_t>(stepsOf(at) - stepsOf(created))) / 1e4;
  char number[32];
  std::snprintf(number, sizeof number, "%.3f", milliseconds);
  writeToConsole(std::string(phase) + ": " + number, true);
}
