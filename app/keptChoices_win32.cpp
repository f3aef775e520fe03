// When the choices are read and written: start-up, a tick of a second, the close.
#include "app/keptChoices.h"

#include <windows.h>

#include "app/area/areaChoices.h"
#include "app/places/places.h"
#include "app/radar/radarChoices.h"
#include "app/settings/settingsFile.h"
#include "app/ui/controls.h"
#include "app/view/viewChoices.h"
#include "app/watch/watchChoices.h"
#include "app/windowSize.h"

namespace {

// The tick's thread timer while the choices are kept, else 0.
UINT_PTR KeepingTimer = 0;

// Every feature puts what it keeps into the settings.
// (The others put theirs in the moment the user chooses.)
void collectChoices() {
  collectRadarChoices();
  collectMainWindowSize();
}

void writeChangedChoices() {
  collectChoices();
  if (const std::string note = saveSettingsIfChanged(); !note.empty()) setControlText(StatusLabel, note);
}

void CALLBACK onKeepingTick(HWND, UINT, UINT_PTR, DWORD) { writeChangedChoices(); }

}  // namespace

void restoreKeptChoices() {
  loadSettings();
  restorePlaces();
  restoreAreaChoices();
  restoreRadarChoices();
  restoreViewChoices();
  restoreMainWindowSize();
  // What the choices are right after start-up counts as written: the file is written only once the user
  // changes one.
  collectChoices();
  settingsUnchanged();
  const bool faulty = settingsFaulty();
  restoreWatchChoices();
  if (faulty || settingsFaulty()) setControlText(StatusLabel, FaultySettingsText);
  if (!KeepingTimer) KeepingTimer = SetTimer(nullptr, 0, 1000, onKeepingTick);
}

void keepChoicesAtClose() {
  if (!KeepingTimer) return;
  writeChangedChoices();
}

void stopKeepingChoices() {
  if (!KeepingTimer) return;
  KillTimer(nullptr, KeepingTimer);
  KeepingTimer = 0;
}
