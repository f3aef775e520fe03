// The radar's open state, place and size, in the settings.
#include "app/radar/radarChoices.h"

#include <optional>
#include <string>

#include "app/radar/radarWindow.h"
#include "app/settings/settingsFile.h"

namespace {

constexpr std::string_view Section = "radar";

// The kept outer rectangle when all four numbers are there and of sensible size, and it lies at least in
// part on a monitor of this system now; `faulty` set when the numbers are wrong or lie off every monitor.
std::optional<RECT> keptPlace(bool& faulty) {
  const SettingsDocument& kept = settings();
  const auto left = integerSetting(kept, Section, "left", -100000, 100000, faulty);
  const auto top = integerSetting(kept, Section, "top", -100000, 100000, faulty);
  const auto width = integerSetting(kept, Section, "width", 50, 20000, faulty);
  const auto height = integerSetting(kept, Section, "height", 50, 20000, faulty);
  if (!left || !top || !width || !height) return std::nullopt;
  const RECT place{static_cast<LONG>(*left), static_cast<LONG>(*top), static_cast<LONG>(*left + *width),
                   static_cast<LONG>(*top + *height)};
  if (!MonitorFromRect(&place, MONITOR_DEFAULTTONULL)) {
    faulty = true;
    return std::nullopt;
  }
  return place;
}

}  // namespace

void restoreRadarChoices() {
  bool faulty = false;
  keptPlace(faulty);
  const std::optional<bool> open = switchSetting(settings(), Section, "open", faulty);
  if (faulty) noteFaultySetting();
  if (open.value_or(false)) openRadar();
}

void placeRadarAsKept(HWND radar) {
  bool faulty = false;
  if (const std::optional<RECT> place = keptPlace(faulty)) {
    SetWindowPos(radar, nullptr, place->left, place->top, place->right - place->left, place->bottom - place->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void collectRadarChoices() {
  HWND radar = radarWindow();
  if (!radar) return;
  SettingsDocument& kept = settings();
  kept.set(Section, "open", radarOpen() ? "1" : "0");
  RECT place{};
  if (IsIconic(radar) || !GetWindowRect(radar, &place)) return;
  kept.set(Section, "left", std::to_string(place.left));
  kept.set(Section, "top", std::to_string(place.top));
  kept.set(Section, "width", std::to_string(place.right - place.left));
  kept.set(Section, "height", std::to_string(place.bottom - place.top));
}
