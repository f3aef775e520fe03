// CreatureIndex: the creature data file's lines, parsed once, and a lookup that gives exactly what
// reading the lines in file order gives (creatureNameFromText).
//
// The ID test is containment: a line matches when its ID field contains the sought ID, at a position
// where a character starts, and the first such line in file order wins. An index of whole ID fields
// could therefore not answer it. What the index keeps instead:
//   - the distinct ID fields in the order of their first line (a later line with the same ID field can
//     never be the first to match), each with the name of that first line;
//   - for the short ID fields (real IDs are a few digits), every text that findText finds in them,
//     mapped to the earliest such field: one hash look-up answers an ID that any short field holds;
//   - the rest (long fields, and fields past a bound on the index's size) in a list that is searched
//     in order, but only up to the field the hash look-up found;
//   - the answer of every ID already asked.
// So a file of any size costs one pass to build, and each distinct ID a look-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CreatureIndex {
 public:
  // The file's text as the lookup reads it (creatureFileText). `indexedTextBound` limits how many
  // texts the hash index holds (tests make it small to send fields down the searched list).
  explicit CreatureIndex(std::string fileText, std::size_t indexedTextBound = DefaultIndexedTextBound);
  CreatureIndex(const CreatureIndex&) = delete;
  CreatureIndex& operator=(const CreatureIndex&) = delete;

  // The name of the first line whose ID field contains `creatureId`, as creatureNameFromText gives
  // it; `found` tells whether a line matched.
  std::string_view name(std::string_view creatureId, bool& found);

  const std::string& text() const { return text_; }

  // ID fields up to this many bytes have all their texts in the hash index.
  static constexpr std::size_t ShortField = 12;
  static constexpr std::size_t DefaultIndexedTextBound = 1 << 20;

 private:
  static constexpr std::uint32_t NoField = UINT32_MAX;

  struct Field {
    std::string_view id;    // field 1 of its first line
    std::string_view name;  // field 2 of that line (empty when it has none)
  };

  std::uint32_t firstFieldContaining(std::string_view creatureId) const;

  std::string text_;
  std::vector<Field> fields_;                                  // distinct ID fields, first line first
  std::unordered_map<std::string_view, std::uint32_t> texts_;  // text -> earliest short field holding it
  std::vector<std::uint32_t> searched_;                        // fields not in texts_, in order
  std::unordered_map<std::string, std::uint32_t> answers_;     // ID asked -> field, or NoField
};
