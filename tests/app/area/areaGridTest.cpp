// The area's grid: which points, in which order, with which texts; near a pole, across the 180th
// meridian; and the centres an area refuses.
#include "app/area/areaGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The spacing in degrees handed to `areaGrid`. The expected texts are worked out from it: one step
// north of 37.807976 is 37.827976, so another value here means rewriting the tables and the 5x5
// corner below.
constexpr double Step = 0.02;

// A point as "north,east latitudeText,longitudeText".
std::vector<std::string> described(const std::vector<AreaPoint>& points) {
  std::vector<std::string> out;
  for (const AreaPoint& p : points) {
    // The texts go in exactly as the grid wrote them, so a comparison is by character and a
    // coordinate with rounding noise in its last digits fails even though its number is nearly
    // right.
    out.push_back(std::to_string(p.north) + "," + std::to_string(p.east) + " " + p.latitudeText + "," +
                  p.longitudeText);
  }
  return out;
}

// `side` counts the points along one edge, so 3 reaches one step each way from the centre. Points
// that the grid leaves out are simply absent from `expected`, and the others keep their north and
// east offsets.
struct GridCase {
  const char* name;
  GeoPoint centre;
  int side;
  std::vector<std::string> expected;
};

// At 89.99 a step north would be 90.01, so the three points of that row drop out and six of nine
// remain; at 89.98 it is exactly 90 and all nine stay. Eastward, 179.99 + 0.02 = 180.01 comes
// round to -179.99, and a centre of 190 becomes -170 in the same way.
const GridCase GridCases[] = {
    {"one point is the centre alone", {37.807976, -122.475876}, 1, {"0,0 37.807976,-122.475876"}},
    {"3x3: the centre, then the ring clockwise from its north-west corner",
     {37.807976, -122.475876},
     3,
     {"0,0 37.807976,-122.475876", "1,-1 37.827976,-122.495876", "1,0 37.827976,-122.475876",
      "1,1 37.827976,-122.455876", "0,1 37.807976,-122.455876", "-1,1 37.787976,-122.455876",
      "-1,0 37.787976,-122.475876", "-1,-1 37.787976,-122.495876", "0,-1 37.807976,-122.495876"}},
    {"texts as the arrows write them: no rounding noise, zero as 0",
     {0.02, 0},
     3,
     {"0,0 0.02,0", "1,-1 0.04,-0.02", "1,0 0.04,0", "1,1 0.04,0.02", "0,1 0.02,0.02", "-1,1 0,0.02", "-1,0 0,0",
      "-1,-1 0,-0.02", "0,-1 0.02,-0.02"}},
    {"near the north pole the points past 90 are left out",
     {89.99, 10},
     3,
     {"0,0 89.99,10", "0,1 89.99,10.02", "-1,1 89.97,10.02", "-1,0 89.97,10", "-1,-1 89.97,9.98", "0,-1 89.99,9.98"}},
    {"90 itself is kept",
     {89.98, 0},
     3,
     {"0,0 89.98,0", "1,-1 90,-0.02", "1,0 90,0", "1,1 90,0.02", "0,1 89.98,0.02", "-1,1 89.96,0.02", "-1,0 89.96,0",
      "-1,-1 89.96,-0.02", "0,-1 89.98,-0.02"}},
    {"near the south pole",
     {-89.995, 0},
     3,
     {"0,0 -89.995,0", "1,-1 -89.975,-0.02", "1,0 -89.975,0", "1,1 -89.975,0.02", "0,1 -89.995,0.02",
      "0,-1 -89.995,-0.02"}},
    {"across the 180th meridian eastward the longitude comes round",
     {0, 179.99},
     3,
     {"0,0 0,179.99", "1,-1 0.02,179.97", "1,0 0.02,179.99", "1,1 0.02,-179.99", "0,1 0,-179.99", "-1,1 -0.02,-179.99",
      "-1,0 -0.02,179.99", "-1,-1 -0.02,179.97", "0,-1 0,179.97"}},
    {"and westward",
     {0, -179.99},
     3,
     {"0,0 0,-179.99", "1,-1 0.02,179.99", "1,0 0.02,-179.99", "1,1 0.02,-179.97", "0,1 0,-179.97",
      "-1,1 -0.02,-179.97", "-1,0 -0.02,-179.99", "-1,-1 -0.02,179.99", "0,-1 0,179.99"}},
    {"180 and -180 stay as they are", {0, 180}, 1, {"0,0 0,180"}},
    {"a centre typed past 180 is brought round", {0, 190}, 1, {"0,0 0,-170"}},
};

class AreaGrid : public testing::TestWithParam<GridCase> {};

TEST_P(AreaGrid, PointsInOrder) {
  const GridCase& c = GetParam();
  // Comparing whole vectors checks number, order and texts at once. The case name is printed
  // because the generated test name carries only an index.
  EXPECT_EQ(described(areaGrid(c.centre, c.side, Step)), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaGrid, testing::ValuesIn(GridCases));

TEST(AreaGrid5x5, RingsOutwardEachPointOnce) {
  const std::vector<AreaPoint> points = areaGrid({37.807976, -122.475876}, 5, Step);
  // An assertion that stops the test, since `points[9]` below would read past the end of a shorter
  // result.
  ASSERT_EQ(points.size(), 25u);
  std::vector<int> rings;
  for (const AreaPoint& p : points) rings.push_back(p.ring);
  // Ring r holds 8r points, so 25 is 1 + 8 + 16; with the rings in ascending order, ring 2 begins
  // at index 1 + 8 = 9.
  EXPECT_TRUE(std::is_sorted(rings.begin(), rings.end()));
  EXPECT_EQ(std::count(rings.begin(), rings.end(), 1), 8);
  EXPECT_EQ(std::count(rings.begin(), rings.end(), 2), 16);
  // Ring 2 starts at its north-west corner and its neighbours in the ring are next to each other.
  EXPECT_EQ(described({points[9]}), std::vector<std::string>{"2,-2 37.847976,-122.515876"});
  // Starts at 10 so that both points of a pair lie in ring 2: the move from index 8 at (0,-1) to
  // index 9 at (2,-2) is three steps. A sum of exactly 1 also rules out diagonal moves.
  for (std::size_t k = 10; k < points.size(); ++k) {
    EXPECT_EQ(std::abs(points[k].north - points[k - 1].north) + std::abs(points[k].east - points[k - 1].east), 1) << k;
  }
  for (std::size_t a = 0; a < points.size(); ++a) {
    for (std::size_t b = a + 1; b < points.size(); ++b) {
      EXPECT_FALSE(points[a].north == points[b].north && points[a].east == points[b].east) << a << " " << b;
    }
  }
  // The place of each point is what its texts say.
  for (const AreaPoint& p : points) {
    // Exact equality is meant: the coordinate has to be the very double its text parses to, which
    // an unrounded sum of centre and step need not be.
    EXPECT_EQ(p.at.latitude, std::stod(p.latitudeText));
    EXPECT_EQ(p.at.longitude, std::stod(p.longitudeText));
  }
}

struct CentreCase {
  const char* latitude;
  const char* longitude;
  bool refused;
  std::string_view inText;  // a piece of the refusal
};

// Latitude is bounded, with 90 itself accepted, while a longitude of 200 passes because the grid
// brings it round. When both texts are empty, the refusal speaks of the latitude.
const CentreCase CentreCases[] = {
    {"37.807976", "-122.475876", false, ""},
    {" 37.8 ", "-122.4", false, ""},
    {"\xA3\xB3\xA3\xB7\xA3\xAE\xA3\xB8", "1", false, ""},  // 37.8 in full-width forms
    {"abc", "-122.4", true, "纬度“abc”不是数字"},
    {"37.8", "", true, "经度“”不是数字"},
    {"37.5xyz", "-122.4", true, "纬度“37.5xyz”"},
    {"", "", true, "纬度"},
    {"90.5", "0", true, "超出范围"},
    {"-91", "0", true, "超出范围"},
    {"90", "200", false, ""},
};

TEST(AreaCentre, RefusedWhenNotANumber) {
  for (const CentreCase& c : CentreCases) {
    const std::string problem = areaCentreProblem(c.latitude, c.longitude);
    EXPECT_EQ(!problem.empty(), c.refused) << c.latitude << " " << c.longitude << ": " << problem;
    if (c.refused) {
      // `find` compares bytes, so the pieces in the table must be in the same encoding as the
      // message.
      EXPECT_NE(problem.find(c.inText), std::string::npos) << problem;
    }
  }
}

}  // namespace
