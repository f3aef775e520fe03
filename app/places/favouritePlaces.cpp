// The favourite places and the start-up centre in the settings' text.
#include "app/places/favouritePlaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "text/codePage.h"
#include "text/text.h"

namespace {

constexpr std::string_view PlacesSection = "places";
constexpr std::string_view StartSection = "start";
constexpr std::string_view Fields[] = {"name", "latitude", "longitude"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "N.field" with N a number from 1 on: N and the field's index, or nothing.
std::optional<std::pair<unsigned long, std::size_t>> placeKey(std::string_view key) {
  const std::size_t dot = key.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot > 6) return std::nullopt;
  if (!std::all_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(dot), isDigit) || key[0] == '0') {
    return std::nullopt;
  }
  const std::string_view field = key.substr(dot + 1);
  for (std::size_t k = 0; k < std::size(Fields); ++k) {
    if (field == Fields[k]) return std::pair{std::stoul(std::string(key.substr(0, dot))), k};
  }
  return std::nullopt;
}

}  // namespace

bool coordinateTextValid(std::string_view text, double limit) {
  if (!isDecimalNumber(text)) return false;
  const double value = textToNumber(text);
  return std::isfinite(value) && std::fabs(value) <= limit;
}

std::size_t nameCharacters(std::string_view nameUtf8) {
  std::size_t count = 0;
  for (const char c : nameUtf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string defaultPlaceName(std::string_view latitude, std::string_view longitude) {
  std::string name(latitude);
  name.append(",").append(longitude);
  return name;
}

std::vector<FavouritePlace> readFavouritePlaces(const SettingsDocument& settings, bool& faulty) {
  std::map<unsigned long, std::array<std::optional<std::string>, 3>> numbered;
  for (const auto& [key, value] : settings.entries(PlacesSection)) {
    if (const auto found = placeKey(key)) numbered[found->first][found->second] = value;
  }
  std::vector<FavouritePlace> places;
  for (const auto& [number, fields] : numbered) {
    const bool whole = fields[0] && fields[1] && fields[2];
    if (!whole || fields[0]->empty() || nameCharacters(*fields[0]) > MaxPlaceNameCharacters ||
        !latitudeTextValid(*fields[1]) || !longitudeTextValid(*fields[2]) || places.size() == MaxFavouritePlaces) {
      faulty = true;
      continue;
    }
    places.push_back({*fields[0], *fields[1], *fields[2]});
  }
  return places;
}

void writeFavouritePlaces(SettingsDocument& settings, const std::vector<FavouritePlace>& places) {
  for (const auto& [key, value] : settings.entries(PlacesSection)) {
    if (placeKey(key)) settings.remove(PlacesSection, key);
  }
  for (std::size_t k = 0; k < places.size(); ++k) {
    const std::string number = std::to_string(k + 1) + ".";
    settings.set(PlacesSection, number + "name", places[k].nameUtf8);
    settings.set(PlacesSection, number + "latitude", places[k].latitude);
    settings.set(PlacesSection, number + "longitude", places[k].longitude);
  }
}

std::optional<StartCentre> readStartCentre(const SettingsDocument& settings, bool& faulty) {
  const std::optional<std::string> latitude = settings.value(StartSection, "latitude");
  const std::optional<std::string> longitude = settings.value(StartSection, "longitude");
  if (!latitude && !longitude) return std::nullopt;
  if (!latitude || !longitude || !latitudeTextValid(*latitude) || !longitudeTextValid(*longitude)) {
    faulty = true;
    return std::nullopt;
  }
  return StartCentre{*latitude, *longitude};
}

void writeStartCentre(SettingsDocument& settings, const std::optional<StartCentre>& centre) {
  if (!centre) {
    settings.remove(StartSection, "latitude");
    settings.remove(StartSection, "longitude");
    return;
  }
  settings.set(StartSection, "latitude", centre->latitude);
  settings.set(StartSection, "longitude", centre->longitude);
}
