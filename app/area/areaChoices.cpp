// The area's size in the settings.
#include "app/area/areaChoices.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "app/area/areaGrid.h"
#include "app/area/areaScan.h"
#include "app/settings/settingsFile.h"

namespace {

// Carries the chosen side between the settings file and the area scan's own state, and both
// directions accept just the sides in AreaSides.
constexpr std::string_view Section = "area";
constexpr std::string_view SideKey = "side";

}  // namespace

void restoreAreaChoices() {
  bool faulty = false;
  const std::optional<long long> side = integerSetting(settings(), Section, SideKey, 1, 9, faulty);
  if (side) {
    // The range 1 to 9 is wider than AreaSides: a stored 4 gets this far, is marked faulty, and
    // the side in use stays.
    if (std::find(std::begin(AreaSides), std::end(AreaSides), *side) == std::end(AreaSides)) {
      faulty = true;
    } else {
      setLastAreaSide(static_cast<int>(*side));
    }
  }
  if (faulty) noteFaultySetting();
}

void areaSideChosen(int side) {
  setLastAreaSide(side);
  // Reads the side back because setLastAreaSide ignores one outside AreaSides.
  settings().set(Section, SideKey, std::to_string(lastAreaSide()));
}
