// SeenCreatures: the watched creatures that watch mode has announced, so that none is announced twice.
//
// A creature is the same when its ID, latitude, longitude and disappear-time texts are the same (the
// cells of its row). Each is remembered until its disappear time has passed, or for an hour when its
// time is empty or unreadable; one whose time has passed already is not announced at all, so that
// forgetting it can never bring a second balloon, nor one that the window shows gone already. No more than
// SeenCreatureLimit are kept beyond those of the latest reply (the ones seen longest ago make room).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "app/results/disappearMoment.h"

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
// latest moment it can mean is taken. `nowUnixMs` + an hour when the text names no moment. Nothing when
// even that latest moment is not after `nowUnixMs`: the creature is gone, and is not announced.
std::optional<std::int64_t> forgetMomentOf(std::string_view text, std::int64_t nowUnixMs, const DisappearClock& clock);

// The same for a text already read as a moment (its form is not looked at: the text may be either).
std::optional<std::int64_t> forgetMomentOf(const DisappearMoment& disappears, std::int64_t nowUnixMs,
                                           const DisappearClock& clock);

// Whether the creature whose disappear time is `disappears` is gone at `nowUnixMs`, the moment it would
// be announced: the moment its text names, in the zone of its form (the seconds form at +08:00, the
// script form in the local zone), is not after now. A text of the seconds form on a 12-hour clock names
// two moments twelve hours apart; the one nearer to now counts, as in the time left the window shows.
// A text that names no moment is never gone. (forgetMomentOf gives the latest moment a text can mean,
// which is when it may be forgotten; this is when the window shows it gone.)
bool disappearHasPassed(const DisappearMoment& disappears, std::int64_t nowUnixMs, const DisappearClock& clock);

// The announced creatures. Each reply is read between beginReply and the next beginReply; a creature of
// the reply that is remembered already counts as seen again in it. Past SeenCreatureLimit the creatures
// seen longest ago make room, but never one of the reply being read: a reply that holds more watched
// creatures than the limit keeps them all, so that none of them is announced a second time by the next
// reply that holds it too.
class SeenCreatures {
 public:
  // Begins the next reply at `nowUnixMs`: forgets every creature whose moment is before it.
  void beginReply(std::int64_t nowUnixMs);

  // True when `creature` was not remembered: it is remembered now, until `forgetAt`. Either way it is
  // seen in the current reply.
  bool remember(const CreatureSighting& creature, std::int64_t forgetAt);

  bool contains(const CreatureSighting& creature) const { return entries_.contains(creature); }

  // Forgets every creature whose moment is before `nowUnixMs`.
  void forgetPassed(std::int64_t nowUnixMs);

  std::size_t size() const { return entries_.size(); }

 private:
  // An entry's creature is the key it is stored under; the two orders point at that key.
  using Key = const CreatureSighting*;
  struct Entry {
    std::int64_t forgetAt;
    std::uint64_t reply;            // the last reply that held it
    std::list<Key>::iterator seen;  // its place in seenOrder_
  };
  struct ByMoment {
    bool operator()(const std::pair<std::int64_t, Key>& a, const std::pair<std::int64_t, Key>& b) const {
      return a.first != b.first ? a.first < b.first : std::less<Key>()(a.second, b.second);
    }
  };

  void forget(std::map<CreatureSighting, Entry>::iterator entry);

  std::map<CreatureSighting, Entry> entries_;
  // The same entries in the order they are to be forgotten, and in the order they were last seen.
  std::set<std::pair<std::int64_t, Key>, ByMoment> byMoment_;
  std::list<Key> seenOrder_;
  std::uint64_t reply_ = 0;
};
