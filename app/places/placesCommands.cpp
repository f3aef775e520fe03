// The rows of the favourite places. The command table's rows live as long as the program, so there is
// one row for each place there can be (MaxFavouritePlaces); a row shows in the menus while its place
// exists, with the place's name.
#include "app/places/placesCommands.h"

#include <array>
#include <string>
#include <utility>

#include "app/places/places.h"
#include "app/scan/scan.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "text/codePage.h"

namespace {

bool scanCanStart() { return controlEnabled(ScanButton) && !scanRunning(); }

// The names as the menus show them (GBK), made anew whenever a menu asks.
std::array<std::string, MaxFavouritePlaces> MenuNames;

template <std::size_t Index>
void chooseThisPlace() {
  choosePlace(Index);
}

template <std::size_t Index>
CommandState thisPlaceState() {
  const std::vector<FavouritePlace>& places = favouritePlaces();
  if (Index >= places.size()) return {false, false, false};
  MenuNames[Index] = utf8ToGbk(places[Index].nameUtf8);
  return {scanCanStart(), false, true, MenuNames[Index]};
}

CommandState whileNoPlaces() { return {false, false, favouritePlaces().empty()}; }
CommandState whilePlaces() { return {!favouritePlaces().empty(), false}; }
CommandState whileStartCentreKept() { return {startCentreKept(), false}; }

template <std::size_t... Index>
constexpr std::array<Command, sizeof...(Index)> placeCommands(std::index_sequence<Index...>) {
  return {Command{"", chooseThisPlace<Index>, thisPlaceState<Index>}...};
}

constexpr std::array<Command, MaxFavouritePlaces> PlaceCommands =
    placeCommands(std::make_index_sequence<MaxFavouritePlaces>());

constexpr Command AddPlace{AddPlaceText, addCurrentCentre};
constexpr Command NoPlaces{NoPlacesText, nullptr, whileNoPlaces};
constexpr Command SetStart{SetStartCentreText, setStartCentre};
constexpr Command ResetStart{ResetStartCentreText, resetStartCentre, whileStartCentreKept};
constexpr Command DeletePlace{DeletePlaceText, deletePlace, whilePlaces};

template <std::size_t... Index>
constexpr std::array<MenuEntry, sizeof...(Index) + 7> placesEntries(std::index_sequence<Index...>) {
  return {
      commandEntry(AddPlace), separatorEntry(),       commandEntry(NoPlaces),   commandEntry(PlaceCommands[Index])...,
      separatorEntry(),       commandEntry(SetStart), commandEntry(ResetStart), commandEntry(DeletePlace)};
}

constexpr std::array<MenuEntry, MaxFavouritePlaces + 7> PlacesEntries =
    placesEntries(std::make_index_sequence<MaxFavouritePlaces>());

constexpr MenuEntry PlacesMenu[] = {
    {MenuEntry::Kind::Submenu, nullptr, PlacesMenuText, PlacesEntries.data(), PlacesEntries.size()}};

}  // namespace

void registerPlacesCommands() {
  addMenuEntries(MenuPlace::SystemMenu, PlacesMenu);
  addMenuEntries(MenuPlace::ResultList, PlacesMenu);
}
