// The sizing border of the main window, as chosen and kept.
#include "app/windowChoices.h"

#include "app/mainWindow.h"
#include "app/settings/settingsFile.h"

namespace {

constexpr std::string_view Section = "window";
constexpr std::string_view Key = "sizable";

}  // namespace

void toggleSizableWindow() {
  const bool sizable = !switchChosen(Section, Key);
  setSwitchChosen(Section, Key, sizable);
  setMainWindowSizable(sizable);
}

CommandState sizableWindowState() { return {true, switchChosen(Section, Key)}; }

void restoreWindowChoices() { setMainWindowSizable(switchChosen(Section, Key)); }
