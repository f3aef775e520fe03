// The favourite places of this run, kept in step with the settings.
#include "app/places/places.h"

#include <windows.h>

#include <optional>

#include "app/places/placeDialogs.h"
#include "app/scan/scan.h"
#include "app/settings/settingsFile.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "text/codePage.h"

namespace {

std::vector<FavouritePlace> Places;
std::optional<StartCentre> KeptStartCentre;

// The boxes' centre, when both texts are coordinates; else a message says why nothing happens.
std::optional<StartCentre> boxesCentre() {
  const StartCentre centre{controlText(LatitudeEdit), controlText(LongitudeEdit)};
  if (latitudeTextValid(centre.latitude) && longitudeTextValid(centre.longitude)) return centre;
  showMessage(BadCentreText, MB_OK | MB_ICONWARNING);
  return std::nullopt;
}

}  // namespace

void restorePlaces() {
  bool faulty = false;
  Places = readFavouritePlaces(settings(), faulty);
  KeptStartCentre = readStartCentre(settings(), faulty);
  if (faulty) noteFaultySetting();
  if (KeptStartCentre) {
    setControlText(LatitudeEdit, KeptStartCentre->latitude);
    setControlText(LongitudeEdit, KeptStartCentre->longitude);
  }
}

const std::vector<FavouritePlace>& favouritePlaces() { return Places; }

void addCurrentCentre() {
  if (Places.size() >= MaxFavouritePlaces) {
    showMessage(TooManyPlacesText, MB_OK | MB_ICONWARNING);
    return;
  }
  const std::optional<StartCentre> centre = boxesCentre();
  if (!centre) return;
  const std::optional<std::string> name =
      askPlaceName(gbkToUtf8(defaultPlaceName(centre->latitude, centre->longitude)));
  if (!name) return;
  Places.push_back({*name, centre->latitude, centre->longitude});
  writeFavouritePlaces(settings(), Places);
}

void choosePlace(std::size_t index) {
  if (index >= Places.size() || scanRunning()) return;
  setControlText(LatitudeEdit, Places[index].latitude);
  setControlText(LongitudeEdit, Places[index].longitude);
  lockScanControls();
  runScan();
}

void deletePlace() {
  std::vector<std::string> names;
  for (const FavouritePlace& place : Places) names.push_back(place.nameUtf8);
  const std::optional<std::size_t> chosen = askPlaceToDelete(names);
  if (!chosen) return;
  Places.erase(Places.begin() + static_cast<std::ptrdiff_t>(*chosen));
  writeFavouritePlaces(settings(), Places);
}

void setStartCentre() {
  const std::optional<StartCentre> centre = boxesCentre();
  if (!centre) return;
  KeptStartCentre = centre;
  writeStartCentre(settings(), KeptStartCentre);
}

void resetStartCentre() {
  KeptStartCentre.reset();
  writeStartCentre(settings(), KeptStartCentre);
}

bool startCentreKept() { return KeptStartCentre.has_value(); }

void forgetPlacesForTests() {
  Places.clear();
  KeptStartCentre.reset();
}
