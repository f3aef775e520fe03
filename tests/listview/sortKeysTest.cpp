// Sort keys per kind, the order of the value kinds in both directions, and compareDateTimes.
#include "listview/sortKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/listview/sortValueCases.h"
#include "text/codePage.h"

namespace {

struct KeyCase {
  int kind;
  const char* cell;
  const char* key;
};

const KeyCase Keys[] = {
    {1, "霜角獾", "霜角獾"},
    {1, " 25 ", " 25 "},
    {2, "2016-7-23 22:20:23", "2016-7-23 22:20:23"},
    {2, "not a date", "not a date"},
    {3, "25", "25"},
    {3, "37.807976", "37.807976"},
    {3, " -122.475876xyz", "-122.475876"},
    {3, "abc", "0"},
    {3, "３７．８", "37.8"},
    {4, "25", "250000"},
    {4, "3", "30000"},
    {4, "1.23456", "12345.6"},
    {4, "1.23459", "12345.9"},
    {4, "-0.00001", "-0.1"},
    {4, "", "0"},
    {4, "1e300", "1e+304"},
};

TEST(SortKey, EachKindMakesItsKey) {
  for (const KeyCase& c : Keys) {
    SCOPED_TRACE(gbkToUtf8(c.cell));
    EXPECT_EQ(makeSortKey(c.kind, c.cell), c.key) << "kind " << c.kind;
  }
}

TEST(SortKey, KindsOutsideOneToFourAreText) {
  for (int kind : {0, 5, -1, 100, INT32_MIN}) EXPECT_EQ(sortKindOrText(kind), 1) << kind;
  for (int kind : {1, 2, 3, 4}) EXPECT_EQ(sortKindOrText(kind), kind);
}

int sign(int order) { return order > 0 ? 1 : order < 0 ? -1 : 0; }

struct OrderCase {
  int kind;
  const char* cell1;
  const char* cell2;
  int ascending;  // the sign of the order when ascending
};

const OrderCase Orders[] = {
    // Ten-thousandths: 3 before 25; the whole numbers at the start of the keys decide.
    {4, "3", "25", -1},
    {4, "25", "3", 1},
    {4, "1.23456", "1.23459", 0},
    {4, "-1", "1", -1},
    {4, "abc", "0", 0},
    // Plain numbers: fractions are cut off by the integer reading of the key.
    {3, "37.2", "37.9", 0},
    {3, "36.9", "37.1", -1},
    {3, "-122.4", "-122.9", 0},
    {3, "1e3", "999", 1},  // the key of 1e3 is "1000"
    // Date-times, read from the keys when compared; unreadable ones are the earliest.
    {2, "2016-7-23 22:20:23", "2016-7-23 22:20:24", -1},
    {2, "2016-7-23 22:20:23", "2016-7-23 22:20:23", 0},
    {2, "2016-7-24 00:00:00", "2016-7-23 23:59:59", 1},
    {2, "2016-2-30 10:00:00", "100-1-1", 0},
    {2, "", "1000-1-1", -1},
    {2, "1899-12-29 23:00:00", "1899-12-29 01:00:00", 1},
};

TEST(SortKey, ValueKindsCompareInBothDirections) {
  for (const OrderCase& c : Orders) {
    SCOPED_TRACE(std::string(c.cell1) + " / " + c.cell2);
    const std::string key1 = makeSortKey(c.kind, c.cell1);
    const std::string key2 = makeSortKey(c.kind, c.cell2);
    EXPECT_EQ(sign(compareKeysByValue(c.kind, true, key1, key2)), c.ascending);
    EXPECT_EQ(sign(compareKeysByValue(c.kind, false, key1, key2)), -c.ascending);
  }
}

TEST(SortValue, OrdersEveryPairAsReadingTheKeysForEachComparisonDid) {
  const std::vector<std::string> cells = valueCells();
  for (int kind : {2, 3, 4}) {
    std::vector<std::string> keys;
    std::vector<double> values;
    for (const std::string& cell : cells) {
      keys.push_back(makeSortKey(kind, cell));
      values.push_back(sortValueOf(kind, keys.back()));
    }
    for (std::size_t a = 0; a < keys.size(); ++a) {
      for (std::size_t b = 0; b < keys.size(); ++b) {
        for (bool ascending : {true, false}) {
          ASSERT_EQ(compareSortValues(ascending, values[a], values[b]),
                    orderReadingTheKeys(kind, ascending, keys[a], keys[b]))
              << "kind " << kind << ": " << gbkToUtf8(cells[a]) << " / " << gbkToUtf8(cells[b]) << " ascending "
              << ascending;
        }
      }
    }
  }
}

struct DateCase {
  double a, b;
  int expected;
};

TEST(CompareDateTimes, LimitsThenComparesLinearDayCounts) {
  const DateCase cases[] = {
      {1, 2, -1},
      {2, 1, 1},
      {42574.5, 42574.5, 0},
      // Before the epoch the time of day runs forward: -1.75 (29 December, 18:00) comes after -1.25
      // (29 December, 06:00), though it is the smaller number.
      {-1.75, -1.25, 1},
      {-1.25, -1.75, -1},
      {-1.5, -0.5, -1},  // 29 December noon before 30 December noon (-0.5 reads as 0.5 back)
      {-0.25, 0.25, 0},  // both read as 06:00 on the epoch's day
      {-2, -1, -1},
      // Values beyond the bounds are the bounds.
      {-1e9, -657434, 0},
      {-700000, -600000, -1},
      {3e6, 2958465, 0},
      {1e308, 2958464, 1},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(compareDateTimes(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

}  // namespace
