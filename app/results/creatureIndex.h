// CreatureIndex: the creature data file's lines, parsed as far as the lookups need them, and a lookup
// that gives exactly what reading the lines in file order gives (creatureNameFromText).
//
// The ID test is containment: a line matches when its ID field contains the sought ID, at a position
// where a character starts, and the first such line in file order wins. An index of whole ID fields
// could therefore not answer it. What the index keeps instead, for the lines parsed so far:
//   - the ID fields that can still win, in file order, each with the name of its line: a field that an
//     earlier field contains can never be the first match, since every ID it holds the earlier one
//     holds too;
//   - for the short ID fields (real IDs are a few digits), every text that findText finds in them,
//     mapped to the earliest field holding it: one hash look-up answers any ID that one of them holds;
//   - the rest (long fields, and fields past a bound on the index's size) in a list searched in order,
//     but only up to the field that the hash look-up found;
//   - the answer of every ID already asked.
// Lines are parsed in growing batches, and only while the ID asked has not been found: an answer in
// the parsed part can not be beaten by a later line. So the usual IDs, which stand near the top, cost
// a few hundred lines of parsing even in a file of fifty megabytes, and an ID that no line holds costs
// one pass over the whole file, once.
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
    std::string_view id;    // field 1 of its line
    std::string_view name;  // field 2 of that line (empty when it has none)
  };

  bool parsedAll() const { return parsed_ >= text_.size(); }
  // Parses up to `lines` more lines and indexes their fields.
  void parseLines(std::size_t lines);
  void addField(const Field& field);
  std::uint32_t firstFieldContaining(std::string_view creatureId);

  std::string text_;
  std::size_t indexedTextBound_;
  std::size_t parsed_ = 0;                                     // byte offset of the first line not parsed
  std::vector<Field> fields_;                                  // fields that can still win, in file order
  std::unordered_map<std::string_view, std::uint32_t> texts_;  // text -> earliest short field holding it
  std::vector<std::uint32_t> searched_;                        // fields not in texts_, in order
  std::unordered_map<std::string, std::uint32_t> answers_;     // ID asked -> field, or NoField
};
