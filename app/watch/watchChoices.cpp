// Watch mode's interval and its start with the program, in the settings.
#include "app/watch/watchChoices.h"

#include <algorithm>
#include <string>

#include "app/settings/settingsFile.h"
#include "app/watch/watchMode.h"

namespace {

constexpr std::string_view Section = "watch";
constexpr std::string_view MinutesKey = "minutes";
constexpr std::string_view StartKey = "startWithProgram";
constexpr std::string_view AreaKey = "area";

bool switchedOn(std::string_view key) {
  bool faulty = false;
  return switchSetting(settings(), Section, key, faulty).value_or(false);
}

bool startsWithProgram() { return switchedOn(StartKey); }

// The interval kept in the settings when it is one of the choices.
int keptMinutes(bool& faulty) {
  const std::optional<long long> minutes = integerSetting(settings(), Section, MinutesKey, 1, 10, faulty);
  if (!minutes) return 0;
  if (std::find(std::begin(WatchIntervalMinutes), std::end(WatchIntervalMinutes), *minutes) ==
      std::end(WatchIntervalMinutes)) {
    faulty = true;
    return 0;
  }
  return static_cast<int>(*minutes);
}

}  // namespace

void toggleWatchAtStartUp() { settings().set(Section, StartKey, startsWithProgram() ? "0" : "1"); }

CommandState watchAtStartUpState() { return {true, startsWithProgram()}; }

void toggleWatchArea() { settings().set(Section, AreaKey, watchScansArea() ? "0" : "1"); }

CommandState watchAreaState() { return {true, watchScansArea()}; }

bool watchScansArea() { return switchedOn(AreaKey); }

void restoreWatchChoices() {
  bool faulty = false;
  const int minutes = keptMinutes(faulty);
  const std::optional<bool> start = switchSetting(settings(), Section, StartKey, faulty);
  switchSetting(settings(), Section, AreaKey, faulty);
  if (faulty) noteFaultySetting();
  if (start.value_or(false)) startWatchMode(minutes > 0 ? minutes : WatchIntervalMinutes[0]);
}

void watchIntervalChosen(int minutes) { settings().set(Section, MinutesKey, std::to_string(minutes)); }
