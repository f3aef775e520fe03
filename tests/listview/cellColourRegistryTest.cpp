// The colour registry: the four cases of setting a cell's colours against the control's own, rule
// order, records without rules, clearing, the colours a cell is drawn in, and the draw stages.
#include "listview/cellColourRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// Found by the comparisons of the standard library.
bool operator==(const CellColourRule& a, const CellColourRule& b) {
  // Colours count as well as the cell, so comparing two rule vectors checks order, cells and
  // colours at once.
  return a.row == b.row && a.column == b.column && a.textColour == b.textColour && a.backColour == b.backColour;
}

namespace {

constexpr OwnColours BlackOnWhite{0x000000, 0xFFFFFF};
constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0x000000;
// The low byte is red, as in a COLORREF (0x00BBGGRR), not as in web notation.
constexpr Colour Red = 0x0000FF;

// Two distinct list controls, as window handles would tell them apart.
const int ListA = 0, ListB = 0;
// Both variables hold 0; only their addresses differ, and the address is what identifies a list
// here.
const ListControl FirstList = &ListA;
const ListControl SecondList = &ListB;

// RegisteredLists is shared by the whole process, so it is emptied before each test as well as
// after it; otherwise a record left by one test would change the sizes and positions another one
// checks.
class Registry : public testing::Test {
 protected:
  void SetUp() override { releaseRegisteredLists(); }
  void TearDown() override { releaseRegisteredLists(); }

  // Returns a copy, so a later store does not change a result already taken. An unregistered list
  // and a registered one without rules both give an empty vector; tests that must tell them apart
  // look at RegisteredLists or findListRecord.
  static std::vector<CellColourRule> rulesOf(ListControl list) {
    const ListColourRegistry* record = findListRecord(list);
    return record ? record->rules : std::vector<CellColourRule>{};
  }
};

TEST_F(Registry, OwnColoursForACellWithoutARuleStoreNothingButRegisterTheList) {
  storeCellColour(FirstList, 2, 1, Black, White, BlackOnWhite);
  ASSERT_EQ(RegisteredLists.size(), 1u);
  EXPECT_EQ(RegisteredLists[0].list, FirstList);
  // Black on white is the control's own pair here, so there is nothing to override, yet the call
  // has already made the record.
  EXPECT_TRUE(RegisteredLists[0].rules.empty());
}

TEST_F(Registry, OtherColoursForACellWithoutARuleAppendOne) {
  storeCellColour(FirstList, 2, 1, White, Black, BlackOnWhite);
  storeCellColour(FirstList, 0, 4, Red, White, BlackOnWhite);
  // Differing in one colour only is enough.
  storeCellColour(FirstList, 1, 0, Black, Red, BlackOnWhite);
  // The rules stand in the order of the calls, rows 2, 0, 1, not sorted by cell.
  EXPECT_EQ(rulesOf(FirstList),
            (std::vector<CellColourRule>{{2, 1, White, Black}, {0, 4, Red, White}, {1, 0, Black, Red}}));
}

TEST_F(Registry, OtherColoursForACellWithARuleReplaceItInPlace) {
  storeCellColour(FirstList, 0, 0, White, Black, BlackOnWhite);
  storeCellColour(FirstList, 0, 1, White, Black, BlackOnWhite);
  storeCellColour(FirstList, 0, 2, White, Black, BlackOnWhite);
  // The middle one of three rules is changed, so removing it and appending it again would show as
  // a different order.
  storeCellColour(FirstList, 0, 1, Red, Red, BlackOnWhite);
  EXPECT_EQ(rulesOf(FirstList),
            (std::vector<CellColourRule>{{0, 0, White, Black}, {0, 1, Red, Red}, {0, 2, White, Black}}));
}

TEST_F(Registry, OwnColoursForACellWithARuleRemoveIt) {
  storeCellColour(FirstList, 0, 0, White, Black, BlackOnWhite);
  storeCellColour(FirstList, 0, 1, White, Black, BlackOnWhite);
  // Giving a cell the control's own pair is how a single rule is taken away; the rule behind it
  // moves up to the front.
  storeCellColour(FirstList, 0, 0, Black, White, BlackOnWhite);
  EXPECT_EQ(rulesOf(FirstList), (std::vector<CellColourRule>{{0, 1, White, Black}}));
  // A cell removed and coloured again goes to the end.
  storeCellColour(FirstList, 0, 0, Red, Black, BlackOnWhite);
  EXPECT_EQ(rulesOf(FirstList), (std::vector<CellColourRule>{{0, 1, White, Black}, {0, 0, Red, Black}}));
}

TEST_F(Registry, TheOwnColoursAreThoseOfTheMomentOfTheCall) {
  // White on black is the control's own colours for this call: no rule.
  storeCellColour(FirstList, 0, 0, White, Black, {White, Black});
  EXPECT_TRUE(rulesOf(FirstList).empty());
  // The same cell and colours make a rule against black on white and remove it against white on
  // black. The comparison uses the pair passed with each call, not one remembered from
  // registration.
  storeCellColour(FirstList, 0, 0, White, Black, BlackOnWhite);
  ASSERT_EQ(rulesOf(FirstList).size(), 1u);
  storeCellColour(FirstList, 0, 0, White, Black, {White, Black});
  EXPECT_TRUE(rulesOf(FirstList).empty());
}

// No range is imposed: rows and columns past the grid, or negative, are kept and not clamped or
// refused.
TEST_F(Registry, RowsAndColumnsAreStoredAsGiven) {
  storeCellColour(FirstList, 100000, 7, White, Black, BlackOnWhite);
  storeCellColour(FirstList, -1, -3, White, Black, BlackOnWhite);
  EXPECT_EQ(rulesOf(FirstList), (std::vector<CellColourRule>{{100000, 7, White, Black}, {-1, -3, White, Black}}));
}

TEST_F(Registry, ListsAreRecordedOnceEachInOrderOfFirstRegistration) {
  storeCellColour(SecondList, 0, 0, White, Black, BlackOnWhite);
  storeCellColour(FirstList, 0, 0, Red, Black, BlackOnWhite);
  // The third call finds the record made by the first, so SecondList gains a rule and not a second
  // record.
  storeCellColour(SecondList, 1, 0, White, Black, BlackOnWhite);
  ASSERT_EQ(RegisteredLists.size(), 2u);
  EXPECT_EQ(RegisteredLists[0].list, SecondList);
  EXPECT_EQ(RegisteredLists[1].list, FirstList);
  EXPECT_EQ(rulesOf(SecondList), (std::vector<CellColourRule>{{0, 0, White, Black}, {1, 0, White, Black}}));
  EXPECT_EQ(rulesOf(FirstList), (std::vector<CellColourRule>{{0, 0, Red, Black}}));
}

TEST_F(Registry, DroppingRulesKeepsTheRecord) {
  // The result tells whether the list has a record, not whether rules were removed. Asking about
  // an unknown list returns false and must not register it.
  EXPECT_FALSE(dropListRules(FirstList));
  EXPECT_TRUE(RegisteredLists.empty());
  storeCellColour(FirstList, 0, 0, White, Black, BlackOnWhite);
  storeCellColour(SecondList, 0, 0, White, Black, BlackOnWhite);
  EXPECT_TRUE(dropListRules(FirstList));
  ASSERT_EQ(RegisteredLists.size(), 2u);
  EXPECT_TRUE(rulesOf(FirstList).empty());
  EXPECT_EQ(rulesOf(SecondList).size(), 1u);
  EXPECT_TRUE(dropListRules(FirstList));  // a record without rules is still a record
}

TEST_F(Registry, ACellIsDrawnInItsRulesColoursOrTheControlsOwn) {
  storeCellColour(FirstList, 3, 2, White, Black, BlackOnWhite);
  const ListColourRegistry& record = *findListRecord(FirstList);
  const OwnColours ruled = cellColours(record, 3, 2, BlackOnWhite);
  EXPECT_EQ(ruled.text, White);
  EXPECT_EQ(ruled.back, Black);
  // The near misses are the swapped pair {2, 3}, the right row with another column {3, 1} and the
  // right column with another row {4, 2}. Red on red, not the pair given when storing, shows that
  // the fallback comes from the drawing call.
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{2, 3}, {3, 1}, {4, 2}, {0, 0}}) {
    const OwnColours own = cellColours(record, row, column, {Red, Red});
    EXPECT_EQ(own.text, Red);
    EXPECT_EQ(own.back, Red);
  }
}

// The rules as they were kept before the index: one ordered list searched from the start.
struct SearchedRules {
  std::vector<CellColourRule> rules;

  // The plain model that the registry is compared with. A rule is appended only when the search
  // finds none, so a cell has at most one. Erasing keeps the order of the others, and a change
  // keeps the rule's place.
  void store(std::int32_t row, std::int32_t column, Colour text, Colour back, OwnColours own) {
    // Both colours must match the control's own; one that differs is enough to need a rule.
    const bool ownColours = text == own.text && back == own.back;
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const CellColourRule& r) { return r.row == row && r.column == column; });
    if (rule != rules.end()) {
      if (ownColours) {
        rules.erase(rule);
      } else {
        rule->textColour = text;
        rule->backColour = back;
      }
    } else if (!ownColours) {
      rules.push_back({row, column, text, back});
    }
  }

  // As a cell has at most one rule, the first match is the only one; without a match the caller's
  // own colours come back.
  OwnColours colours(std::int32_t row, std::int32_t column, OwnColours own) const {
    for (const CellColourRule& rule : rules) {
      if (rule.row == row && rule.column == column) return {rule.textColour, rule.backColour};
    }
    return own;
  }
};

TEST_F(Registry, TheIndexedRulesKeepTheOrderAndColoursThatSearchingTheRulesGave) {
  // Cells given colours, given other colours, given back the control's own (which removes a rule from
  // the middle) and cleared, at random over a small grid so that every case comes up often; negative
  // and large rows and columns too.
  std::mt19937 random(4711);
  const Colour colours[] = {White, Black, Red};
  SearchedRules searched;
  // The generator starts from a fixed seed, so every run takes the same steps and a failing step
  // number can be reproduced.
  for (int step = 0; step < 20000; ++step) {
    if (step % 5000 == 4999) {
      // Steps 4999, 9999, 14999 and 19999 clear both sides. The record exists since step 0, so the
      // drop returns true even if no rule is left.
      EXPECT_TRUE(dropListRules(FirstList));
      searched.rules.clear();
      continue;
    }
    // Rows run from -2 to 9. Every seventh step is moved up by INT32_MAX - 12, which gives at most
    // INT32_MAX - 3 and so does not overflow.
    const std::int32_t row = static_cast<std::int32_t>(random() % 12) - 2 + (step % 7 == 0 ? INT32_MAX - 12 : 0);
    const std::int32_t column = static_cast<std::int32_t>(random() % 6) - 1;
    const Colour text = colours[random() % 3];
    // Half the draws force the control's own background, which makes white come up two times in
    // three. With black text one time in three, about two steps in nine give the own pair and so
    // exercise removal.
    const Colour back = random() % 2 ? BlackOnWhite.back : colours[random() % 3];
    storeCellColour(FirstList, row, column, text, back, BlackOnWhite);
    searched.store(row, column, text, back, BlackOnWhite);
    // The whole vectors are compared after each store, so the run stops at the first step where
    // order or colours part, not at some later effect of it.
    ASSERT_EQ(rulesOf(FirstList), searched.rules) << "step " << step;
  }
  const ListColourRegistry& record = *findListRecord(FirstList);
  for (std::int32_t row = -3; row < 12; ++row) {
    for (std::int32_t column = -2; column < 6; ++column) {
      for (std::int32_t shifted : {row, row + INT32_MAX - 12}) {
        const OwnColours indexed = cellColours(record, shifted, column, {Red, Red});
        const OwnColours expected = searched.colours(shifted, column, {Red, Red});
        EXPECT_EQ(indexed.text, expected.text) << shifted << "," << column;
        EXPECT_EQ(indexed.back, expected.back) << shifted << "," << column;
      }
    }
  }
}

TEST_F(Registry, TheCellsOfAHighlightedScanSpreadOverTheIndexOnEveryBuild) {
  // Every cell of 20,000 watched rows of five columns, as the highlighting gives them. Where the index
  // kept only a key's low 32 bits (the column), a column's 20,000 cells shared one bucket and each
  // lookup walked them all; spread, no bucket holds more than a handful.
  constexpr std::int32_t Rows = 20000;
  constexpr std::int32_t Columns = 5;
  for (std::int32_t row = 0; row < Rows; ++row) {
    for (std::int32_t column = 0; column < Columns; ++column)
      storeCellColour(FirstList, row, column, White, Black, BlackOnWhite);
  }
  const ListColourRegistry& record = *findListRecord(FirstList);
  ASSERT_EQ(record.ruleAt.size(), static_cast<std::size_t>(Rows * Columns));
  std::size_t longest = 0;
  for (std::size_t bucket = 0; bucket < record.ruleAt.bucket_count(); ++bucket) {
    longest = std::max(longest, record.ruleAt.bucket_size(bucket));
  }
  EXPECT_LE(longest, 16u);
  // Keys that differ only in the row, or only in the column, hash apart.
  const CellKeyHash hash;
  EXPECT_NE(hash(cellKeyOf(0, 1)), hash(cellKeyOf(1, 1)));
  EXPECT_NE(hash(cellKeyOf(7, 0)), hash(cellKeyOf(7, 1)));
}

TEST_F(Registry, ReleasingEmptiesTheRegistry) {
  storeCellColour(FirstList, 0, 0, White, Black, BlackOnWhite);
  storeCellColour(SecondList, 0, 0, White, Black, BlackOnWhite);
  releaseRegisteredLists();
  // Unlike dropListRules, this removes the records too, so a later search for the list finds
  // nothing.
  EXPECT_TRUE(RegisteredLists.empty());
  EXPECT_EQ(findListRecord(FirstList), nullptr);
}

TEST(DrawStep, ThePaintAndItemStagesAskForMoreTheSubItemStageColoursTheRestPassesOn) {
  // The item flag is 0x10000 and the sub-item flag 0x20000, so 0x00030001 is both with the
  // pre-paint stage 1. The last entry has the sub-item flag alone: the whole value decides, not a
  // single bit.
  const std::pair<std::uint32_t, DrawStep> stages[] = {
      {0x00000001, DrawStep::AskForEachItem},  // CDDS_PREPAINT
      {0x00010001, DrawStep::AskForEachItem},  // CDDS_ITEMPREPAINT
      {0x00030001, DrawStep::ColourCell},      // CDDS_ITEMPREPAINT | CDDS_SUBITEM
      {0x00000002, DrawStep::PassOn},          // CDDS_POSTPAINT
      {0x00000003, DrawStep::PassOn},          // CDDS_PREERASE
      {0x00010002, DrawStep::PassOn},          // CDDS_ITEMPOSTPAINT
      {0x00030002, DrawStep::PassOn},          // CDDS_ITEMPOSTPAINT | CDDS_SUBITEM
      {0x00020001, DrawStep::PassOn},          // CDDS_SUBITEM | CDDS_PREPAINT without the item flag
  };
  for (const auto& [stage, step] : stages) EXPECT_EQ(drawStepFor(stage), step) << std::hex << stage;
  // Common Controls gives CDRF_NOTIFYITEMDRAW and CDRF_NOTIFYSUBITEMDRAW the same value, 0x20, so
  // one answer serves both the paint and the item stage.
  EXPECT_EQ(NotifyItemDraw, 0x20);
}

}  // namespace
