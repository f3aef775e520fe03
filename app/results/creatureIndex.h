// CreatureIndex: the creature data file's lines, parsed as far as the lookups need them, and a lookup
// that gives exactly what reading the lines in file order gives (creatureNameFromText).
//
// A line names an ID in one of two ways (creatureIdNumber.h): when the ID and the line's ID field are
// both plain decimal numbers, by holding the same number; otherwise by containment, the field holding
// the ID at a position where a character starts. The first line in file order that names the ID wins.
// What the index keeps, for the lines parsed so far:
//   - every line, in file order, and for the plain numbers among the ID fields the earliest line of
//     each number: one hash look-up answers a numeric ID against every numeric field;
//   - for containment, two indexes of the same kind, one over every line (for an ID that is not a
//     number) and one over the lines whose field is not a number (for a numeric ID, which can match
//     only those by containment). Each is built only when an ID of its kind is first asked, and brought
//     up to date with the parsed lines at every question;
//   - the answer of every ID already asked.
// A containment index keeps the fields that can still win, each with its line: a field that an earlier
// one contains can never be the first match, since every ID it holds the earlier one holds too. For the
// short fields (real IDs are a few digits) it maps every text that findText finds in them to the
// earliest field holding it; the rest (long fields, and fields past a bound on the index's size) go to a
// list searched in order, but only up to the line that the hash look-up found.
// Lines are parsed in growing batches, and only while the ID asked has not been found: an answer in
// the parsed part can not be beaten by a later line. So the usual IDs, which stand near the top, cost
// a few hundred lines of parsing even in a file of fifty megabytes, and an ID that no line names costs
// one pass over the whole file, once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CreatureIndex {
 public:
  // The file's text as the lookup reads it (creatureFileText). `indexedTextBound` limits how many
  // texts a containment index's hash holds (tests make it small to send fields down the searched list).
  explicit CreatureIndex(std::string fileText, std::size_t indexedTextBound = DefaultIndexedTextBound);
  CreatureIndex(const CreatureIndex&) = delete;
  CreatureIndex& operator=(const CreatureIndex&) = delete;
  ~CreatureIndex();

  // The name of the first line that names `creatureId`, as creatureNameFromText gives it; `found`
  // tells whether a line matched.
  std::string_view name(std::string_view creatureId, bool& found);

  const std::string& text() const { return text_; }

  // ID fields up to this many bytes have all their texts in a containment index's hash.
  static constexpr std::size_t ShortField = 12;
  static constexpr std::size_t DefaultIndexedTextBound = 1 << 20;

 private:
  static constexpr std::uint32_t NoLine = UINT32_MAX;

  struct Line {
    std::string_view id;    // field 1
    std::string_view name;  // field 2 (empty when the line has none)
    bool numeric = false;   // field 1 is a plain decimal number
  };
  class Containment;

  bool parsedAll() const { return parsed_ >= text_.size(); }
  // Parses up to `lines` more lines.
  void parseLines(std::size_t lines);
  std::uint32_t firstLineNaming(std::string_view creatureId);

  std::string text_;
  std::size_t indexedTextBound_;
  std::size_t parsed_ = 0;                                       // byte offset of the first line not parsed
  std::vector<Line> lines_;                                      // the parsed lines, empty ones left out
  std::unordered_map<std::string_view, std::uint32_t> numbers_;  // number -> earliest line holding it
  std::unique_ptr<Containment> everyLine_;                       // for IDs that are not numbers
  std::unique_ptr<Containment> textLines_;                       // for numeric IDs: fields not numbers
  std::unordered_map<std::string, std::uint32_t> answers_;       // ID asked -> line, or NoLine
};
