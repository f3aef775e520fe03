// lookupCreatureName with no creature data file next to the program: the ID, after one box per call.
#include <gtest/gtest.h>

#include <vector>

#include "app/results/creatureName.h"
#include "app/ui/messageBox.h"

TEST(LookupCreatureNameWithoutFile, EveryCallShowsTheBoxAndGivesTheId) {
  std::vector<std::string> boxes;
  setMessageAnswerer([&](std::string_view text, unsigned) {
    boxes.emplace_back(text);
    return 1;
  });
  EXPECT_EQ(lookupCreatureName("16"), "16");
  EXPECT_EQ(lookupCreatureName("1"), "1");
  EXPECT_EQ(lookupCreatureName(""), "");
  setMessageAnswerer({});
  EXPECT_EQ(boxes, (std::vector<std::string>{"查询无此变量", "查询无此变量", "查询无此变量"}));
}
