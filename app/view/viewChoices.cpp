// The view choices in the settings, and the functions that apply them.
#include "app/view/viewChoices.h"

#include <algorithm>
#include <vector>

#include "app/settings/settingsFile.h"

namespace {

constexpr std::string_view Section = "view";

// Every choice that has watchers, in the order they were first handed, each with its watchers.
struct Watchers {
  const ViewChoice* choice;
  std::vector<void (*)(bool)> changed;
};
std::vector<Watchers> ChoiceWatchers;

void tellWatchers(const ViewChoice& choice, bool on) {
  const auto found = std::find_if(ChoiceWatchers.begin(), ChoiceWatchers.end(),
                                  [&](const Watchers& watchers) { return watchers.choice == &choice; });
  if (found == ChoiceWatchers.end()) return;
  // A copy: a watcher may hand another function while it runs.
  const std::vector<void (*)(bool)> changed = found->changed;
  for (void (*apply)(bool) : changed) apply(on);
}

}  // namespace

bool viewChoiceOn(const ViewChoice& choice) {
  bool faulty = false;
  return switchSetting(settings(), Section, choice.key, faulty).value_or(false);
}

void setViewChoice(const ViewChoice& choice, bool on) {
  settings().set(Section, choice.key, on ? "1" : "0");
  tellWatchers(choice, on);
}

void whenViewChoiceChanges(const ViewChoice& choice, void (*changed)(bool on)) {
  auto found = std::find_if(ChoiceWatchers.begin(), ChoiceWatchers.end(),
                            [&](const Watchers& watchers) { return watchers.choice == &choice; });
  if (found == ChoiceWatchers.end()) found = ChoiceWatchers.insert(ChoiceWatchers.end(), {&choice, {}});
  if (std::find(found->changed.begin(), found->changed.end(), changed) == found->changed.end()) {
    found->changed.push_back(changed);
  }
}

void restoreViewChoices() {
  bool faulty = false;
  for (const ViewChoice* choice : ViewChoices) {
    if (switchSetting(settings(), Section, choice->key, faulty).value_or(false)) tellWatchers(*choice, true);
  }
  if (faulty) noteFaultySetting();
}
