// The registry of cell colours: for every registered list control, its ordered rules, one per coloured
// cell. This is the part of the cell colours that needs no window; the window procedure that answers
// the list's custom-draw notifications (listview/cellColours_win32.cpp) is a thin layer over it.
//
// Rules belong to cell positions, not to list items: a rule for row 3 colours whatever item stands at
// row 3 when the list is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A Windows COLORREF value, 0x00BBGGRR.
using Colour = std::uint32_t;

// The list control a record belongs to, by its window handle.
using ListControl = const void*;

struct CellColourRule {
  std::int32_t row;     // 0-based item index, as the custom-draw item number counts
  std::int32_t column;  // 0-based column index, 0 being the first column
  Colour textColour;
  Colour backColour;
};

// The key of a cell in a record's index: its row and column side by side.
using CellKey = std::uint64_t;
inline CellKey cellKeyOf(std::int32_t row, std::int32_t column) {
  return static_cast<CellKey>(static_cast<std::uint32_t>(row)) << 32 | static_cast<std::uint32_t>(column);
}

// The hash of a cell key. The standard library's hash of a 64-bit integer is the integer itself where
// size_t is 32 bits wide: it keeps the column and drops the row, so every cell of a column would land in
// one bucket. The key is mixed down to a size_t in which every bit of the row and of the column counts
// (the finaliser of splitmix64).
struct CellKeyHash {
  std::size_t operator()(CellKey key) const {
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9u;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBu;
    key ^= key >> 31;
    return static_cast<std::size_t>(key ^ (key >> 32));
  }
};

// The colour state of one list control. No two rules have the same row and column; they stand in the
// order in which their cells were first given a rule. `ruleAt` gives, for every cell with a rule, where
// its rule stands in `rules`, so that neither a new rule nor a drawn cell searches all rules (a
// highlighted scan of 20,000 rows holds a hundred thousand). Only the functions below write either.
struct ListColourRegistry {
  ListControl list;
  std::vector<CellColourRule> rules;
  std::unordered_map<CellKey, std::size_t, CellKeyHash> ruleAt = {};
};

// Every registered list control, at most one record each, in order of first registration. A record may
// hold no rules. Empty at start-up; releaseRegisteredLists empties it at the end.
extern std::vector<ListColourRegistry> RegisteredLists;

// The first record of `list`, or null.
ListColourRegistry* findListRecord(ListControl list);

// The colours a list control has of its own at this moment (its text and text background colours).
struct OwnColours {
  Colour text;
  Colour back;
};

// The registry side of setting one cell's colours: adds, replaces or removes the cell's rule, comparing
// the colours asked for with the control's own, and registers the list (also when it ends with no
// rule). Colours equal to the control's own remove a rule, or store none.
void storeCellColour(ListControl list, std::int32_t row, std::int32_t column, Colour textColour, Colour backColour,
                     OwnColours own);

// Drops every rule of `list`; the list stays registered. False when the list has no record.
bool dropListRules(ListControl list);

// The colours a cell is drawn in: its rule's, or the control's own when it has none.
OwnColours cellColours(const ListColourRegistry& record, std::int32_t row, std::int32_t column, OwnColours own);

// Releases every record with its rules.
void releaseRegisteredLists();

// What the parent window does with a custom-draw notification of a registered list, by draw stage.
enum class DrawStep {
  AskForEachItem,  // the paint and item stages: ask for item, then sub-item notifications (0x20)
  ColourCell,      // a sub-item: write the cell's colours, then let the previous procedure answer
  PassOn,          // any other stage: the previous procedure answers
};
DrawStep drawStepFor(std::uint32_t drawStage);

// The answer to the paint and item stages: CDRF_NOTIFYITEMDRAW and CDRF_NOTIFYSUBITEMDRAW are the same value.
inline constexpr std::intptr_t NotifyItemDraw = 0x20;
