// The merge of an area's rows: each creature once, the same ID elsewhere kept, the order of arrival.
#include "app/area/areaMerge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `name` comes last here so that it can have a default, but goes second in the row. Every cell is
// a string, so swapped arguments would still compile.
ResultRow row(std::string id, std::string latitude, std::string longitude, std::string time, std::string name = "x") {
  return {std::move(id), std::move(name), std::move(latitude), std::move(longitude), std::move(time)};
}

struct MergeCase {
  const char* name;
  std::vector<std::vector<ResultRow>> points;  // the rows of each point, in the order scanned
  std::vector<std::string> kept;               // the IDs kept, in order
};

// Each case varies one cell to show whether it tells creatures apart. In the run-together case,
// "1" + "61" and "16" + "1" would both give "161" if joined without a separator.
const MergeCase Cases[] = {
    {"a creature two neighbours both report is kept once, where it first came",
     {{row("16", "37.81", "-122.47", "10:00"), row("19", "37.80", "-122.46", "10:05")},
      {row("25", "37.83", "-122.49", "10:01"), row("16", "37.81", "-122.47", "10:00")}},
     {"16", "19", "25"}},
    {"the same ID at other coordinates is another creature",
     {{row("16", "37.81", "-122.47", "10:00")}, {row("16", "37.82", "-122.47", "10:00")}},
     {"16", "16"}},
    {"the same ID and place with another disappear time is another creature",
     {{row("16", "37.81", "-122.47", "10:00")}, {row("16", "37.81", "-122.47", "10:30")}},
     {"16", "16"}},
    {"a name cell plays no part (the lookup may have changed between points)",
     {{row("16", "37.81", "-122.47", "10:00", "A")}, {row("16", "37.81", "-122.47", "10:00", "B")}},
     {"16"}},
    {"a duplicate within one reply is one creature too",
     {{row("16", "37.81", "-122.47", "10:00"), row("16", "37.81", "-122.47", "10:00")}},
     {"16"}},
    {"cells are not run together: 1|61 is not 16|1",
     {{row("1", "61", "-122.47", "10:00"), row("16", "1", "-122.47", "10:00")}},
     {"1", "16"}},
    {"empty points change nothing", {{}, {row("7", "1", "2", "3")}, {}}, {"7"}},
};

TEST(AreaMerge, EachCreatureOnce) {
  for (const MergeCase& c : Cases) {
    // A new merge for each case, because ID 16 at the same place recurs between cases; one merge
    // for all points of a case, so that repeats between neighbours are noticed.
    AreaMerge merge;
    std::vector<std::string> kept;
    for (const auto& point : c.points) {
      for (const ResultRow& r : point) {
        // `admit` remembers the row as well as answering, so it is called once per row.
        if (merge.admit(r)) kept.push_back(r.creatureId);
      }
    }
    EXPECT_EQ(kept, c.kept) << c.name;
    // The size counts creatures kept, not rows offered: the first case offers four and ends at 3.
    EXPECT_EQ(merge.size(), c.kept.size()) << c.name;
  }
}

}  // namespace
