// The registry of cell colours: records searched linearly, in order (a program has one or two lists),
// and each record's rules found through its index of cells. The rules keep their order, which is part
// of their meaning; the index only says where a cell's rule stands in it.
#include "listview/cellColourRegistry.h"

#include <cstddef>

std::vector<ListColourRegistry> RegisteredLists;

namespace {

constexpr std::uint32_t PrePaint = 0x00000001;         // CDDS_PREPAINT
constexpr std::uint32_t ItemPrePaint = 0x00010001;     // CDDS_ITEMPREPAINT
constexpr std::uint32_t SubItemPrePaint = 0x00030001;  // CDDS_ITEMPREPAINT | CDDS_SUBITEM

// Where the rule of a cell stands in the record's rules, or nothing.
const std::size_t* ruleIndexOf(const ListColourRegistry& record, std::int32_t row, std::int32_t column) {
  const auto found = record.ruleAt.find(cellKeyOf(row, column));
  return found == record.ruleAt.end() ? nullptr : &found->second;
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
  if (const std::size_t* at = ruleIndexOf(*record, row, column)) {
    const std::size_t position = *at;
    if (ownColours) {
      // The rules after it move up one place, and the index with them.
      rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(position));
      record->ruleAt.erase(cellKeyOf(row, column));
      for (std::size_t later = position; later < rules.size(); ++later) {
        record->ruleAt[cellKeyOf(rules[later].row, rules[later].column)] = later;
      }
    } else {
      // Replaced in place: the rule keeps its position.
      rules[position].textColour = textColour;
      rules[position].backColour = backColour;
    }
  } else if (!ownColours) {
    record->ruleAt.emplace(cellKeyOf(row, column), rules.size());
    rules.push_back({row, column, textColour, backColour});
  }
}

bool dropListRules(ListControl list) {
  ListColourRegistry* record = findListRecord(list);
  if (!record) return false;
  record->rules.clear();
  record->ruleAt.clear();
  return true;
}

OwnColours cellColours(const ListColourRegistry& record, std::int32_t row, std::int32_t column, OwnColours own) {
  const std::size_t* at = ruleIndexOf(record, row, column);
  if (!at) return own;
  const CellColourRule& rule = record.rules[*at];
  return {rule.textColour, rule.backColour};
}

void releaseRegisteredLists() { std::vector<ListColourRegistry>().swap(RegisteredLists); }

DrawStep drawStepFor(std::uint32_t drawStage) {
  if (drawStage == PrePaint || drawStage == ItemPrePaint) return DrawStep::AskForEachItem;
  if (drawStage == SubItemPrePaint) return DrawStep::ColourCell;
  return DrawStep::PassOn;
}
