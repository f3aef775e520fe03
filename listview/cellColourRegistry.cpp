// The registry of cell colours: records and rules searched linearly, in order. There is no index,
// since a list holds a few hundred rules at most and the order of the rules is part of their meaning.
#include "listview/cellColourRegistry.h"

#include <algorithm>

std::vector<ListColourRegistry> RegisteredLists;

namespace {

constexpr std::uint32_t PrePaint = 0x00000001;         // CDDS_PREPAINT
constexpr std::uint32_t ItemPrePaint = 0x00010001;     // CDDS_ITEMPREPAINT
constexpr std::uint32_t SubItemPrePaint = 0x00030001;  // CDDS_ITEMPREPAINT | CDDS_SUBITEM

auto ruleOf(std::vector<CellColourRule>& rules, std::int32_t row, std::int32_t column) {
  return std::find_if(rules.begin(), rules.end(),
                      [&](const CellColourRule& rule) { return rule.row == row && rule.column == column; });
}

}  // namespace

ListColourRegistry* findListRecord(ListControl list) {
  for (ListColourRegistry& record : RegisteredLists) {
    if (record.list == list) return &record;
  }
  return nullptr;
}

void storeCellColour(ListControl list, std::int32_t row, std::int32_t column, Colour textColour, Colour backColour,
                     OwnColours own) {
  ListColourRegistry* record = findListRecord(list);
  if (!record) {
    // Registered even when no rule comes of this call.
    RegisteredLists.push_back({list, {}});
    record = &RegisteredLists.back();
  }
  std::vector<CellColourRule>& rules = record->rules;

  const bool ownColours = textColour == own.text && backColour == own.back;
  const auto rule = ruleOf(rules, row, column);
  if (rule != rules.end()) {
    if (ownColours) {
      rules.erase(rule);
    } else {
      // Replaced in place: the rule keeps its position.
      rule->textColour = textColour;
      rule->backColour = backColour;
    }
  } else if (!ownColours) {
    rules.push_back({row, column, textColour, backColour});
  }
}

bool dropListRules(ListControl list) {
  ListColourRegistry* record = findListRecord(list);
  if (!record) return false;
  record->rules.clear();
  return true;
}

OwnColours cellColours(const ListColourRegistry& record, std::int32_t row, std::int32_t column, OwnColours own) {
  for (const CellColourRule& rule : record.rules) {
    if (rule.row == row && rule.column == column) return {rule.textColour, rule.backColour};
  }
  return own;
}

void releaseRegisteredLists() { std::vector<ListColourRegistry>().swap(RegisteredLists); }

DrawStep drawStepFor(std::uint32_t drawStage) {
  if (drawStage == PrePaint || drawStage == ItemPrePaint) return DrawStep::AskForEachItem;
  if (drawStage == SubItemPrePaint) return DrawStep::ColourCell;
  return DrawStep::PassOn;
}
