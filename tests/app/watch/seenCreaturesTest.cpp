// The announced creatures: what counts as the same creature, when one is forgotten (its disappear time
// in either zone and half of the day, an hour without a time) or never announced (its time passed), and
// the bound on how many are kept beyond the latest reply.
#include "app/watch/seenCreatures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr std::int64_t Minute = 60 * 1000;
constexpr std::int64_t Hour = 60 * Minute;

// 21 December 2026 10:00:00 UTC (18:00 at +08:00), in milliseconds.
constexpr std::int64_t Now = std::int64_t{1797847200} * 1000;

const CreatureSighting Cloud{"1", "37.81", "-122.48", "2026-12-21 18:30:00"};

TEST(SeenCreatures, TheSameCreatureOnlyOnce) {
  SeenCreatures seen;
  EXPECT_TRUE(seen.remember(Cloud, Now + Hour));
  EXPECT_FALSE(seen.remember(Cloud, Now + 2 * Hour));
  EXPECT_TRUE(seen.contains(Cloud));
  EXPECT_EQ(seen.size(), 1u);
}

TEST(SeenCreatures, AnyCellMakesAnotherCreature) {
  const CreatureSighting others[] = {
      {"16", "37.81", "-122.48", "2026-12-21 18:30:00"},
      {"1", "37.8100", "-122.48", "2026-12-21 18:30:00"},
      {"1", "37.81", "-122.49", "2026-12-21 18:30:00"},
      {"1", "37.81", "-122.48", "2026-12-21 18:30:01"},
      {"1", "37.81", "-122.48", ""},
  };
  SeenCreatures seen;
  ASSERT_TRUE(seen.remember(Cloud, Now + Hour));
  for (const CreatureSighting& other : others) {
    EXPECT_TRUE(seen.remember(other, Now + Hour))
        << other.id << " " << other.latitude << " " << other.longitude << " " << other.disappearTime;
  }
  EXPECT_EQ(seen.size(), 1 + std::size(others));
}

struct MomentCase {
  const char* text;
  DisappearClock clock;
  std::optional<std::int64_t> expected;
};

const MomentCase Moments[] = {
    // At +08:00 the text is 10:30 UTC, in both zones it may be written in.
    {"2026-12-21 18:30:00", {480, true}, Now + 30 * Minute},
    // East of +08:00 the +08:00 reading is the later one.
    {"2026-12-21 18:30:00", {600, true}, Now + 30 * Minute},
    // In Los Angeles the text may be local time: 02:30 UTC the next day.
    {"2026-12-21 18:30:00", {-480, true}, Now + 16 * Hour + 30 * Minute},
    // On a 12-hour clock "06:30:00" may be the evening.
    {"2026-12-21 06:30:00", {480, false}, Now + 30 * Minute},
    {"2026-12-21 06:30:00", {0, false}, Now + 8 * Hour + 30 * Minute},
    // No moment or an unreadable text: an hour from now.
    {"", {480, true}, Now + Hour},
    {"abc", {480, true}, Now + Hour},
    // A moment already past, or now, in every reading: gone, never to be announced.
    {"2026-12-21 17:59:59", {480, true}, std::nullopt},
    {"2026-12-21 18:00:00", {480, true}, std::nullopt},
    {"2026-12-21 18:00:01", {480, true}, Now + 1000},
    {"2026-12-21 05:59:59", {480, false}, std::nullopt},
    // Past at +08:00 but not yet as local time in Los Angeles: the latest reading counts.
    {"2026-12-21 17:00:00", {-480, true}, Now + 15 * Hour},
};

TEST(SeenCreatures, TheMomentToForget) {
  for (const MomentCase& c : Moments) {
    EXPECT_EQ(forgetMomentOf(c.text, Now, c.clock), c.expected)
        << '"' << c.text << "\" " << c.clock.localOffsetMinutes << " " << c.clock.twentyFourHour;
  }
}

// The cell already read as a moment gives the same, in either form.
TEST(SeenCreatures, TheMomentToForgetOfACellReadOnce) {
  for (const MomentCase& c : Moments) {
    for (const ExpiryForm form : {ExpiryForm::Seconds, ExpiryForm::Script}) {
      EXPECT_EQ(forgetMomentOf(readDisappearMoment(c.text, form), Now, c.clock), c.expected)
          << '"' << c.text << "\" " << c.clock.localOffsetMinutes << " " << c.clock.twentyFourHour;
    }
  }
}

struct GoneCase {
  const char* text;
  ExpiryForm form;
  DisappearClock clock;
  bool gone;
};

// Now is 18:00 at +08:00 and 10:00 UTC.
const GoneCase Gone[] = {
    // The seconds form is written at +08:00 whatever the local zone: on a machine at UTC, 17:59 was a
    // minute ago (its latest reading, as local time, is hours ahead: it must not count).
    {"2026-12-21 17:59:00", ExpiryForm::Seconds, {0, true}, true},
    {"2026-12-21 17:59:00", ExpiryForm::Seconds, {-480, true}, true},
    {"2026-12-21 18:00:00", ExpiryForm::Seconds, {0, true}, true},
    {"2026-12-21 18:00:01", ExpiryForm::Seconds, {0, true}, false},
    {"2026-12-21 18:30:00", ExpiryForm::Seconds, {600, true}, false},
    // The script form is written in the local zone.
    {"2026-12-21 09:59:00", ExpiryForm::Script, {0, true}, true},
    {"2026-12-21 10:01:00", ExpiryForm::Script, {0, true}, false},
    {"2026-12-21 17:59:00", ExpiryForm::Script, {480, true}, true},
    {"2026-12-21 02:30:00", ExpiryForm::Script, {-480, true}, false},
    {"2026-12-21 01:59:00", ExpiryForm::Script, {-480, true}, true},
    // The seconds form on a 12-hour clock: the half of the day nearer to now.
    {"2026-12-21 05:59:00", ExpiryForm::Seconds, {480, false}, true},
    {"2026-12-21 06:30:00", ExpiryForm::Seconds, {480, false}, false},
    {"2026-12-21 12:10:00", ExpiryForm::Seconds, {480, false}, true},
    {"2026-12-21 11:30:00", ExpiryForm::Seconds, {0, false}, false},
    {"2026-12-20 11:30:00", ExpiryForm::Seconds, {0, false}, true},
    // The script form has no 12-hour texts.
    {"2026-12-21 09:59:00", ExpiryForm::Script, {0, false}, true},
    // No moment: never gone.
    {"", ExpiryForm::Seconds, {480, true}, false},
    {"abc", ExpiryForm::Script, {480, true}, false},
};

TEST(SeenCreatures, GoneWhenTheMomentOfItsFormHasPassed) {
  for (const GoneCase& c : Gone) {
    EXPECT_EQ(disappearHasPassed(readDisappearMoment(c.text, c.form), Now, c.clock), c.gone)
        << '"' << c.text << "\" form " << static_cast<int>(c.form) << " " << c.clock.localOffsetMinutes << " "
        << c.clock.twentyFourHour;
  }
}

TEST(SeenCreatures, ForgottenOnceTheMomentHasPassed) {
  SeenCreatures seen;
  const CreatureSighting withoutTime{"1", "37.81", "-122.48", ""};
  const DisappearClock shanghai{480, true};
  seen.remember(Cloud, *forgetMomentOf(Cloud.disappearTime, Now, shanghai));
  seen.remember(withoutTime, *forgetMomentOf(withoutTime.disappearTime, Now, shanghai));

  seen.forgetPassed(Now + 30 * Minute);
  EXPECT_TRUE(seen.contains(Cloud)) << "its last moment is not passed";
  seen.forgetPassed(Now + 30 * Minute + 1);
  EXPECT_FALSE(seen.contains(Cloud));
  EXPECT_TRUE(seen.contains(withoutTime));
  seen.forgetPassed(Now + Hour + 1);
  EXPECT_FALSE(seen.contains(withoutTime));
  EXPECT_EQ(seen.size(), 0u);
  // Forgotten, it counts as new again.
  EXPECT_TRUE(seen.remember(Cloud, Now + 2 * Hour));
}

TEST(SeenCreatures, PastTheBoundThoseSeenLongestAgoMakeRoom) {
  SeenCreatures seen;
  auto numbered = [](std::size_t n) { return CreatureSighting{std::to_string(n), "37.8", "-122.4", ""}; };
  seen.beginReply(Now);
  for (std::size_t n = 0; n < SeenCreatureLimit; ++n) {
    ASSERT_TRUE(seen.remember(numbered(n), Now + Hour + static_cast<std::int64_t>(n)));
  }
  EXPECT_EQ(seen.size(), SeenCreatureLimit);
  // The next reply holds creature 0 again (seen anew) and two new ones: 1 and 2, seen longest ago,
  // make room, whatever their moments.
  seen.beginReply(Now);
  EXPECT_FALSE(seen.remember(numbered(0), Now + Hour));
  ASSERT_TRUE(seen.remember(numbered(SeenCreatureLimit), Now + 2 * Hour));
  ASSERT_TRUE(seen.remember(numbered(SeenCreatureLimit + 1), Now));
  EXPECT_EQ(seen.size(), SeenCreatureLimit);
  EXPECT_TRUE(seen.contains(numbered(0)));
  EXPECT_FALSE(seen.contains(numbered(1)));
  EXPECT_FALSE(seen.contains(numbered(2)));
  EXPECT_TRUE(seen.contains(numbered(3)));
  EXPECT_TRUE(seen.contains(numbered(SeenCreatureLimit)));
  EXPECT_TRUE(seen.contains(numbered(SeenCreatureLimit + 1)));
}

TEST(SeenCreatures, AReplyOfMoreWatchedCreaturesThanTheBoundAnnouncesEachOnce) {
  // 5,000 watched creatures in every reply for five minutes: each reply keeps all of its own, so only the
  // first reply brings new ones; a reply that drops half of them lets the other half go first.
  constexpr std::size_t Many = 5000;
  auto numbered = [](std::size_t n) {
    return CreatureSighting{std::to_string(n), "37.8", "-122.4", "2026-12-21 19:00:00"};
  };
  const DisappearClock shanghai{480, true};
  SeenCreatures seen;
  for (int reply = 0; reply < 10; ++reply) {
    const std::int64_t now = Now + reply * Minute / 2;
    seen.beginReply(now);
    std::size_t announced = 0;
    for (std::size_t n = 0; n < Many; ++n) {
      const std::optional<std::int64_t> forgetAt = forgetMomentOf(numbered(n).disappearTime, now, shanghai);
      ASSERT_TRUE(forgetAt.has_value());
      if (seen.remember(numbered(n), *forgetAt)) ++announced;
    }
    EXPECT_EQ(announced, reply == 0 ? Many : 0u) << "reply " << reply;
    EXPECT_EQ(seen.size(), Many);
  }
  // A reply of the upper half alone, then one of new creatures: the lower half, no longer in a reply,
  // makes room before any creature of the latest reply.
  seen.beginReply(Now + Hour / 2);
  for (std::size_t n = Many / 2; n < Many; ++n) EXPECT_FALSE(seen.remember(numbered(n), Now + Hour));
  seen.beginReply(Now + Hour / 2);
  for (std::size_t n = Many; n < Many + 100; ++n) EXPECT_TRUE(seen.remember(numbered(n), Now + Hour));
  EXPECT_EQ(seen.size(), SeenCreatureLimit);
  for (std::size_t n = Many / 2; n < Many + 100; n += 97) EXPECT_TRUE(seen.contains(numbered(n))) << n;
  EXPECT_FALSE(seen.contains(numbered(0)));
}

}  // namespace
