// CreatureIndex: one pass over the lines builds the distinct ID fields and the index of their texts;
// a lookup is a hash look-up plus a search of the few fields the index does not hold.
#include "app/creatureIndex.h"

#include "text/text.h"

namespace {

// The pieces of `text` between the separators, as splitText cuts them, as views into `text`.
template <typename Visit>
void forEachPiece(std::string_view text, std::string_view separator, Visit visit) {
  std::size_t from = 0;
  while (from < text.size()) {
    const int found = findText(text, separator, static_cast<int>(from) + 1);
    if (found < 0) break;
    const std::size_t at = static_cast<std::size_t>(found) - 1;
    if (!visit(text.substr(from, at - from))) return;
    from = at + separator.size();
  }
  if (from < text.size()) visit(text.substr(from));
}

}  // namespace

CreatureIndex::CreatureIndex(std::string fileText, std::size_t indexedTextBound) : text_(std::move(fileText)) {
  const std::string_view text(text_);
  std::unordered_map<std::string_view, std::uint32_t> seen;  // ID field -> its entry in fields_
  forEachPiece(text, "\r\n", [&](std::string_view line) {
    if (line.empty()) return true;  // an empty line names nothing
    Field field;
    int piece = 0;
    forEachPiece(line, "----", [&](std::string_view part) {
      (piece == 0 ? field.id : field.name) = part;
      return ++piece < 2;
    });
    // A line of separators only has an empty ID field; it can match nothing but stays in order.
    if (seen.emplace(field.id, static_cast<std::uint32_t>(fields_.size())).second) fields_.push_back(field);
    return true;
  });

  for (std::uint32_t k = 0; k < fields_.size(); ++k) {
    const std::string_view id = fields_[k].id;
    const std::size_t texts = (id.size() + 1) * (id.size() + 2) / 2;
    if (id.size() > ShortField || texts_.size() + texts > indexedTextBound) {
      searched_.push_back(k);
      continue;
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
}

std::uint32_t CreatureIndex::firstFieldContaining(std::string_view creatureId) const {
  std::uint32_t best = NoField;
  if (creatureId.size() <= ShortField) {
    const auto hit = texts_.find(creatureId);
    if (hit != texts_.end()) best = hit->second;
  }
  for (const std::uint32_t k : searched_) {
    if (k >= best) break;
    if (findText(fields_[k].id, creatureId) >= 0) return k;
  }
  return best;
}

std::string_view CreatureIndex::name(std::string_view creatureId, bool& found) {
  auto answer = answers_.find(std::string(creatureId));
  if (answer == answers_.end()) answer = answers_.emplace(creatureId, firstFieldContaining(creatureId)).first;
  found = answer->second != NoField;
  return found ? fields_[answer->second].name : std::string_view();
}
