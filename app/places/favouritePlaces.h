// The favourite places and the start-up centre as the settings file keeps them, apart from any window.
//
// [places] holds one place per number N: "N.name" (the name as the user typed it, UTF-8 as the file
// is), "N.latitude" and "N.longitude" (the coordinate texts as the boxes showed them). [start] holds
// "latitude" and "longitude" of the start-up centre, when the user set one. A coordinate must read as
// a decimal number (sign, digits, point, exponent) within ±90 for a latitude and ±180 for a longitude;
// a name must have 1 to MaxPlaceNameCharacters characters. A place or centre that breaks a rule is left
// out and counts as a fault of the file; so do places beyond the MaxFavouritePlaces-th.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/settingsDocument.h"

inline constexpr std::size_t MaxFavouritePlaces = 100;
inline constexpr std::size_t MaxPlaceNameCharacters = 40;

struct FavouritePlace {
  std::string nameUtf8;  // as typed, every character kept
  std::string latitude;  // GBK texts, as the boxes showed them
  std::string longitude;
  bool operator==(const FavouritePlace&) const = default;
};

struct StartCentre {
  std::string latitude;
  std::string longitude;
  bool operator==(const StartCentre&) const = default;
};

// Whether `text` reads as a coordinate within ±`limit` degrees.
bool coordinateTextValid(std::string_view text, double limit);
inline bool latitudeTextValid(std::string_view text) { return coordinateTextValid(text, 90); }
inline bool longitudeTextValid(std::string_view text) { return coordinateTextValid(text, 180); }

// The number of characters of a UTF-8 name (code points).
std::size_t nameCharacters(std::string_view nameUtf8);

// The name offered for a place: its two coordinate texts, "latitude,longitude".
std::string defaultPlaceName(std::string_view latitude, std::string_view longitude);

std::vector<FavouritePlace> readFavouritePlaces(const SettingsDocument& settings, bool& faulty);
// Replaces the places of the settings (other keys of [places] stay).
void writeFavouritePlaces(SettingsDocument& settings, const std::vector<FavouritePlace>& places);

std::optional<StartCentre> readStartCentre(const SettingsDocument& settings, bool& faulty);
// Sets the start-up centre, or removes it (the default texts again).
void writeStartCentre(SettingsDocument& settings, const std::optional<StartCentre>& centre);
