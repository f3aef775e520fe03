// CreatureIndex: lines are cut as splitText cuts them (findText for "\r\n", then for "----"), in
// batches that double, and each field that can still win goes into the hash index or the searched list.
#include "app/results/creatureIndex.h"

#include "text/text.h"

namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view FieldSeparator = "----";
constexpr std::size_t FirstBatchLines = 256;

// The next piece of `text` from `from` up to `separator` (or the rest), as splitText cuts it; `from`
// moves past the separator.
std::string_view nextPiece(std::string_view text, std::string_view separator, std::size_t& from) {
  const int found = findText(text, separator, static_cast<int>(from) + 1);
  const std::size_t at = found < 0 ? text.size() : static_cast<std::size_t>(found) - 1;
  const std::string_view piece = text.substr(from, at - from);
  from = found < 0 ? text.size() : at + separator.size();
  return piece;
}

}  // namespace

CreatureIndex::CreatureIndex(std::string fileText, std::size_t indexedTextBound)
    : text_(std::move(fileText)), indexedTextBound_(indexedTextBound) {}

void CreatureIndex::addField(const Field& field) {
  const std::string_view id = field.id;
  // Held by an earlier short field (the whole of it is one of that field's texts): it never wins.
  if (id.size() <= ShortField && texts_.count(id)) return;
  const auto k = static_cast<std::uint32_t>(fields_.size());
  fields_.push_back(field);
  const std::size_t texts = (id.size() + 1) * (id.size() + 2) / 2;
  if (id.size() > ShortField || texts_.size() + texts > indexedTextBound_) {
    searched_.push_back(k);
    return;
  }
  for (std::size_t start = 0; start <= id.size(); ++start) {
    for (std::size_t length = 0; start + length <= id.size(); ++length) {
      const std::string_view part = id.substr(start, length);
      // Earlier fields won already; findText decides whether this field holds the text at a
      // character start.
      if (texts_.count(part) == 0 && findText(id, part) >= 0) texts_.emplace(part, k);
    }
  }
}

void CreatureIndex::parseLines(std::size_t lines) {
  const std::string_view text(text_);
  for (std::size_t k = 0; k < lines && !parsedAll(); ++k) {
    const std::string_view line = nextPiece(text, LineBreak, parsed_);
    if (line.empty()) continue;  // an empty line names nothing
    std::size_t from = 0;
    Field field;
    field.id = nextPiece(line, FieldSeparator, from);
    // A line of one separator has an empty ID field and no name; it matches nothing.
    if (from < line.size()) field.name = nextPiece(line, FieldSeparator, from);
    addField(field);
  }
}

std::uint32_t CreatureIndex::firstFieldContaining(std::string_view creatureId) {
  std::size_t searchedFrom = 0;  // the searched fields before this one hold no match
  std::size_t batch = FirstBatchLines;
  for (;;) {
    std::uint32_t best = NoField;
    if (creatureId.size() <= ShortField) {
      const auto hit = texts_.find(creatureId);
      if (hit != texts_.end()) best = hit->second;
    }
    for (std::size_t s = searchedFrom; s < searched_.size() && searched_[s] < best; ++s) {
      if (findText(fields_[searched_[s]].id, creatureId) >= 0) {
        best = searched_[s];
        break;
      }
    }
    // Any line not parsed yet comes after every parsed one.
    if (best != NoField || parsedAll()) return best;
    searchedFrom = searched_.size();
    parseLines(batch);
    batch *= 2;
  }
}

std::string_view CreatureIndex::name(std::string_view creatureId, bool& found) {
  auto answer = answers_.find(std::string(creatureId));
  if (answer == answers_.end()) answer = answers_.emplace(creatureId, firstFieldContaining(creatureId)).first;
  found = answer->second != NoField;
  return found ? fields_[answer->second].name : std::string_view();
}
