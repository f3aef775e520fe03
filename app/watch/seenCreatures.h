// SeenCreatures: the watched creatures that watch mode has announced, so that none is announced twice.
//
// A creature is the same when its ID, latitude, longitude and disappear-time texts are the same (the
// cells of its row). Each is remembered until its disappear time has passed, or for an hour when its
// time is empty, unreadable or already past when it is first announced; and never more than
// SeenCreatureLimit of them at once (the one nearest to being forgotten makes room).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

// The most creatures remembered at once: far more watched creatures than appear within an hour.
inline constexpr std::size_t SeenCreatureLimit = 4096;

// How long a creature without a usable disappear time is remembered.
inline constexpr std::int64_t SeenWithoutTimeMilliseconds = 60 * 60 * 1000;

// The cells of a watched row that tell one creature from another.
struct CreatureSighting {
  std::string id;
  std::string latitude;
  std::string longitude;
  std::string disappearTime;

  friend auto operator<=>(const CreatureSighting&, const CreatureSighting&) = default;
};

// The clock settings the disappear-time texts were written with.
struct DisappearClock {
  // The local zone's offset east of UTC now, in minutes.
  int localOffsetMinutes = 0;
  bool twentyFourHour = true;
};

// The moment (milliseconds since 1970 UTC) after which a creature whose disappear-time text is `text`
// can be forgotten. The text does not say which zone it is written in (replies in seconds are shown at
// +08:00, those in milliseconds in the local zone) nor, on a 12-hour clock, which half of the day: the
// latest moment it can mean is taken. `nowUnixMs` + an hour when the text names no moment or one
// already past.
std::int64_t forgetMomentOf(std::string_view text, std::int64_t nowUnixMs, const DisappearClock& clock);

class SeenCreatures {
 public:
  // True when `creature` was not remembered: it is remembered now, until `forgetAt`.
  bool remember(const CreatureSighting& creature, std::int64_t forgetAt);

  bool contains(const CreatureSighting& creature) const { return forgetAt_.contains(creature); }

  // Forgets every creature whose moment is before `nowUnixMs`.
  void forgetPassed(std::int64_t nowUnixMs);

  std::size_t size() const { return forgetAt_.size(); }

 private:
  std::map<CreatureSighting, std::int64_t> forgetAt_;
  // The same entries in the order they are to be forgotten.
  std::set<std::tuple<std::int64_t, CreatureSighting>> byMoment_;
};
