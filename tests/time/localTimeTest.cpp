// The Windows clock settings against the system's own functions: the pictures against a direct
// GetDateFormatW/GetTimeFormatW of the same instant, the calendar against VariantTimeToSystemTime, and
// the zone offset against SystemTimeToTzSpecificLocalTime.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>

#include "time/localTime.h"
#include "time/secondsForm.h"
#include "time/systemTime.h"
#include "text/codePage.h"

namespace {

// Seconds after 1970-01-01 08:00:00 across the 32-bit range, with every hour of the day.
std::vector<std::int64_t> sampleSeconds() {
  std::vector<std::int64_t> seconds;
  for (std::int64_t n = -2147483648LL; n <= 2147483647LL; n += 9876543) seconds.push_back(n);
  for (int h = 0; h < 24; ++h) seconds.push_back(h * 3600 + 59 * 60 + 7);
  seconds.push_back(2147483647LL);
  return seconds;
}

TEST(LocaleDateTimeText, EqualsThePicturesOfThePortableCode) {
  for (bool twentyFour : {true, false}) {
    for (std::int64_t n : sampleSeconds()) {
      const CivilTime c = civilTimeFromSeconds(8 * 3600 + n);
      ASSERT_EQ(localeDateTimeText(c, twentyFour), pictureDateTimeText(c, twentyFour)) << n;
    }
  }
}

TEST(CivilTimeFromSeconds, EqualsVariantTimeToSystemTime) {
  for (std::int64_t n : sampleSeconds()) {
    // The automation date of 1970-01-01 08:00:00 plus n seconds.
    const double variantTime = 25569.0 + (8 * 3600 + static_cast<double>(n)) / 86400.0;
    SYSTEMTIME system{};
    ASSERT_TRUE(VariantTimeToSystemTime(variantTime, &system)) << n;
    const SYSTEMTIME ours = systemTimeOf(civilTimeFromSeconds(8 * 3600 + n));
    EXPECT_EQ(system.wYear, ours.wYear) << n;
    EXPECT_EQ(system.wMonth, ours.wMonth) << n;
    EXPECT_EQ(system.wDay, ours.wDay) << n;
    EXPECT_EQ(system.wHour, ours.wHour) << n;
    EXPECT_EQ(system.wMinute, ours.wMinute) << n;
    EXPECT_EQ(system.wSecond, ours.wSecond) << n;
  }
}

TEST(LocalOffsetMinutes, EqualsSystemTimeToTzSpecificLocalTime) {
  // Every 7 hours 13 minutes through 2015 to 2017, which crosses each daylight transition.
  const double start = 1420070400000.0;  // 2015-01-01
  for (double t = start; t < start + 3 * 365.25 * 86400000.0; t += (7 * 60 + 13) * 60000.0) {
    const SYSTEMTIME utc = systemTimeOf(civilTimeFromSeconds(static_cast<std::int64_t>(t / 1000)));
    SYSTEMTIME local{};
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    FILETIME utcFile{}, localFile{};
    SystemTimeToFileTime(&utc, &utcFile);
    SystemTimeToFileTime(&local, &localFile);
    const auto ticks = [](const FILETIME& f) {
      return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    const long long minutes = (ticks(localFile) - ticks(utcFile)) / 600000000LL;
    ASSERT_EQ(localOffsetMinutes(t), minutes) << static_cast<long long>(t);
  }
}

TEST(LocalClockPass, GivesWhatReadingTheSettingsForEveryCallGives) {
  // Outside a pass every call reads the settings; inside one they are read once (the date texts of
  // days already written kept), and every text and offset must be the same.
  std::vector<std::string> texts;
  std::vector<int> offsets;
  const double start = 1420070400000.0;  // 2015-01-01
  for (bool twentyFour : {true, false}) {
    for (std::int64_t n : sampleSeconds())
      texts.push_back(localeDateTimeText(civilTimeFromSeconds(8 * 3600 + n), twentyFour));
  }
  for (double t = start; t < start + 3 * 365.25 * 86400000.0; t += (11 * 60 + 7) * 60000.0) {
    offsets.push_back(localOffsetMinutes(t));
  }
  const bool clock = userClockIs24Hour();
  for (int pass = 0; pass < 2; ++pass) {
    const LocalClockPass rows;
    std::size_t k = 0;
    // Twice over the same days inside one pass: the second round takes the kept date texts.
    for (int round = 0; round < 2; ++round) {
      k = 0;
      for (bool twentyFour : {true, false}) {
        for (std::int64_t n : sampleSeconds()) {
          ASSERT_EQ(localeDateTimeText(civilTimeFromSeconds(8 * 3600 + n), twentyFour), texts[k++]) << n;
        }
      }
    }
    k = 0;
    for (double t = start; t < start + 3 * 365.25 * 86400000.0; t += (11 * 60 + 7) * 60000.0) {
      ASSERT_EQ(localOffsetMinutes(t), offsets[k++]) << static_cast<long long>(t);
    }
    {
      const LocalClockPass nested;
      EXPECT_EQ(userClockIs24Hour(), clock);
    }
    EXPECT_EQ(userClockIs24Hour(), clock);
  }
}

}  // namespace
