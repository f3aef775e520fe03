// The favourite places and the start-up centre in the settings' text: their rules, round trip, faults.
#include "app/places/favouritePlaces.h"

#include <gtest/gtest.h>

#include <string>

#include "text/codePage.h"

namespace {

// Checks the text rules for coordinates, then writes and reads favourite places and the start-up
// centre through a SettingsDocument held in memory. Coordinates stay texts throughout, so a round
// trip is compared character for character, not as numbers. The readers return what they accept
// and report trouble through a bool passed by reference, which the tests set to false beforehand.
TEST(FavouritePlaces, CoordinateTexts) {
  const struct {
    const char* text;
    bool latitude, longitude;
  } cases[] = {
      {"37.807976", true, true}, {"-122.475876", false, true}, {"0", true, true},       {"90", true, true},
      {"-90.0", true, true},     {"90.000001", false, true},   {"180", false, true},    {"-180.5", false, false},
      {"1e-005", true, true},    {"+3.5", true, true},         {".5", true, true},      {"5.", true, true},
      {"", false, false},        {"abc", false, false},        {"1,5", false, false},   {" 1", false, false},
      {"1e", false, false},      {"-", false, false},          {"1e400", false, false}, {"37.8a", false, false},
  };
  // Each text goes through both checks because the ranges differ: 90.000001 fails as a latitude
  // but passes as a longitude, while -180.5 fails as both.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(latitudeTextValid(c.text), c.latitude);
    EXPECT_EQ(longitudeTextValid(c.text), c.longitude);
  }
}

TEST(FavouritePlaces, RoundTripKeepsEveryCharacterOfTheNames) {
  const std::vector<FavouritePlace> places = {
      {gbkToUtf8("家"), "37.8", "-122.4"},
      {"x = [y] ; #z \xF0\x9F\x90\x9F", "1e-005", "0"},  // signs of the file's own syntax, and an emoji
      {std::string(MaxPlaceNameCharacters, 'a'), "-90", "180"},
  };
  // Starting from a section that already holds a foreign key shows that writing places leaves
  // unrelated entries alone.
  SettingsDocument settings = readSettings("[places]\r\nnote=kept\r\n").document;
  writeFavouritePlaces(settings, places);
  const SettingsReading again = readSettings(settings.text());
  EXPECT_FALSE(again.faulty);
  bool faulty = false;
  EXPECT_EQ(readFavouritePlaces(again.document, faulty), places);
  EXPECT_FALSE(faulty);
  EXPECT_EQ(again.document.value("places", "note"), "kept");
  // Fewer places: the rest go, nothing else does.
  writeFavouritePlaces(settings, {places[1]});
  // The remaining place moves from number 2 to number 1, since entries are numbered afresh from 1
  // on each write.
  EXPECT_EQ(readFavouritePlaces(settings, faulty), std::vector<FavouritePlace>{places[1]});
  // A leftover 2.name would make the deleted place, or a broken piece of it, turn up at the next
  // reading.
  EXPECT_EQ(settings.value("places", "2.name"), std::nullopt);
  EXPECT_EQ(settings.value("places", "note"), "kept");
}

TEST(FavouritePlaces, PlacesThatBreakARuleAreLeftOut) {
  const struct {
    const char* what;
    std::string entries;
    std::size_t kept;
  } cases[] = {
      {"a good one", "1.name=a\r\n1.latitude=1\r\n1.longitude=2\r\n", 1},
      {"a latitude out of range", "1.name=a\r\n1.latitude=91\r\n1.longitude=2\r\n", 0},
      {"a longitude that is a word", "1.name=a\r\n1.latitude=1\r\n1.longitude=east\r\n", 0},
      {"no name", "1.latitude=1\r\n1.longitude=2\r\n", 0},
      {"an empty name", "1.name=\r\n1.latitude=1\r\n1.longitude=2\r\n", 0},
      {"a name too long",
       "1.name=" + std::string(MaxPlaceNameCharacters + 1, 'a') + "\r\n1.latitude=1\r\n1.longitude=2\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool faulty = false;
    EXPECT_EQ(readFavouritePlaces(readSettings("[places]\r\n" + c.entries).document, faulty).size(), c.kept);
    // A rejected place must also raise the flag; dropping it silently fails here.
    EXPECT_EQ(faulty, c.kept == 0);
  }
  std::string many = "[places]\r\n";
  // One place more than the limit, each valid by itself, so only the count can cause the fault.
  for (std::size_t k = 1; k <= MaxFavouritePlaces + 1; ++k) {
    const std::string n = std::to_string(k);
    many += n + ".name=p" + n + "\r\n" + n + ".latitude=1\r\n" + n + ".longitude=2\r\n";
  }
  bool faulty = false;
  const std::vector<FavouritePlace> places = readFavouritePlaces(readSettings(many).document, faulty);
  EXPECT_EQ(places.size(), MaxFavouritePlaces);
  // The first hundred are kept in numeric order and p101 is dropped. Sorting the numbers as text
  // would put 99 last instead.
  EXPECT_EQ(places.back().nameUtf8, "p100");
  EXPECT_TRUE(faulty);
}

TEST(FavouritePlaces, TheStartUpCentre) {
  const struct {
    std::string file;
    std::optional<StartCentre> centre;
    bool faulty;
  } cases[] = {
      {"", std::nullopt, false},
      {"[start]\r\nlatitude=37.8\r\nlongitude=-122.4\r\n", StartCentre{"37.8", "-122.4"}, false},
      {"[start]\r\nlatitude=37.8\r\n", std::nullopt, true},
      {"[start]\r\nlatitude=137.8\r\nlongitude=-122.4\r\n", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    bool faulty = false;
    // No section at all means no centre and no fault, but half a centre, or a latitude of 137.8,
    // is a fault.
    EXPECT_EQ(readStartCentre(readSettings(c.file).document, faulty), c.centre);
    EXPECT_EQ(faulty, c.faulty);
  }
  SettingsDocument settings;
  writeStartCentre(settings, StartCentre{"1", "2"});
  EXPECT_EQ(settings.text(), "[start]\r\nlatitude=1\r\nlongitude=2\r\n");
  // Clearing must take out both coordinates, because one left alone would read back as faulty.
  writeStartCentre(settings, std::nullopt);
  bool faulty = false;
  EXPECT_EQ(readStartCentre(settings, faulty), std::nullopt);
  EXPECT_FALSE(faulty);
}

}  // namespace
