// A calendar time as the Windows date and time functions take it. Windows only.
#pragma once

#include <windows.h>

#include "time/civilTime.h"

inline SYSTEMTIME systemTimeOf(const CivilTime& time) {
  SYSTEMTIME system{};
  system.wYear = static_cast<WORD>(time.year);
  system.wMonth = static_cast<WORD>(time.month);
  system.wDay = static_cast<WORD>(time.day);
  system.wDayOfWeek = static_cast<WORD>(time.dayOfWeek);
  system.wHour = static_cast<WORD>(time.hour);
  system.wMinute = static_cast<WORD>(time.minute);
  system.wSecond = static_cast<WORD>(time.second);
  return system;
}
