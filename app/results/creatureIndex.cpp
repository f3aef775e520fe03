// CreatureIndex: lines are cut as splitText cuts them (findText for "\r\n", then for "----"), in
// batches that double; numeric fields go into the table of numbers, and the containment indexes take
// the lines they cover when they are next asked.
#include "app/results/creatureIndex.h"

#include <algorithm>

#include "app/results/creatureIdNumber.h"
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

// The first line, among those it was given, whose ID field contains a sought text.
class CreatureIndex::Containment {
 public:
  // Covers the lines whose field is not a number only, or every line.
  Containment(bool textFieldsOnly, std::size_t indexedTextBound)
      : textFieldsOnly_(textFieldsOnly), indexedTextBound_(indexedTextBound) {}

  // Takes the lines it covers among those not taken yet.
  void catchUp(const std::vector<Line>& lines) {
    for (; taken_ < lines.size(); ++taken_) {
      if (!textFieldsOnly_ || !lines[taken_].numeric) add(static_cast<std::uint32_t>(taken_), lines[taken_].id);
    }
  }

  // The first line taken whose field contains `creatureId`, or NoLine. The searched fields before
  // `searchedFrom` are known not to hold it; when nothing is found, `searchedFrom` moves to the end.
  std::uint32_t firstContaining(std::string_view creatureId, std::size_t& searchedFrom) const {
    std::uint32_t best = NoLine;
    if (creatureId.size() <= ShortField) {
      const auto hit = texts_.find(creatureId);
      if (hit != texts_.end()) best = hit->second;
    }
    for (std::size_t s = searchedFrom; s < searched_.size() && searched_[s].line < best; ++s) {
      if (findText(searched_[s].id, creatureId) >= 0) return searched_[s].line;
    }
    if (best == NoLine) searchedFrom = searched_.size();
    return best;
  }

 private:
  struct Field {
    std::uint32_t line;
    std::string_view id;
  };

  void add(std::uint32_t line, std::string_view id) {
    // Held by an earlier short field (the whole of it is one of that field's texts): it never wins.
    if (id.size() <= ShortField && texts_.count(id)) return;
    const std::size_t texts = (id.size() + 1) * (id.size() + 2) / 2;
    if (id.size() > ShortField || texts_.size() + texts > indexedTextBound_) {
      searched_.push_back({line, id});
      return;
    }
    for (std::size_t start = 0; start <= id.size(); ++start) {
      for (std::size_t length = 0; start + length <= id.size(); ++length) {
        const std::string_view part = id.substr(start, length);
        // Earlier fields won already; findText decides whether this field holds the text at a
        // character start.
        if (texts_.count(part) == 0 && findText(id, part) >= 0) texts_.emplace(part, line);
      }
    }
  }

  bool textFieldsOnly_;
  std::size_t indexedTextBound_;
  std::size_t taken_ = 0;                                      // lines looked at so far
  std::unordered_map<std::string_view, std::uint32_t> texts_;  // text -> earliest short field holding it
  std::vector<Field> searched_;                                // fields not in texts_, in file order
};

CreatureIndex::CreatureIndex(std::string fileText, std::size_t indexedTextBound)
    : text_(std::move(fileText)), indexedTextBound_(indexedTextBound) {}

CreatureIndex::~CreatureIndex() = default;

void CreatureIndex::parseLines(std::size_t lines) {
  const std::string_view text(text_);
  for (std::size_t k = 0; k < lines && !parsedAll(); ++k) {
    const std::string_view line = nextPiece(text, LineBreak, parsed_);
    if (line.empty()) continue;  // an empty line names nothing
    std::size_t from = 0;
    Line parsed;
    parsed.id = nextPiece(line, FieldSeparator, from);
    // A line of one separator has an empty ID field and no name; it matches nothing.
    if (from < line.size()) parsed.name = nextPiece(line, FieldSeparator, from);
    if (const std::optional<std::string_view> number = idFieldNumber(parsed.id)) {
      parsed.numeric = true;
      numbers_.emplace(*number, static_cast<std::uint32_t>(lines_.size()));  // the earliest stays
    }
    lines_.push_back(parsed);
  }
}

std::uint32_t CreatureIndex::firstLineNaming(std::string_view creatureId) {
  const std::optional<std::string_view> number = decimalDigitsOf(creatureId);
  std::unique_ptr<Containment>& containment = number ? textLines_ : everyLine_;
  if (!containment) containment = std::make_unique<Containment>(number.has_value(), indexedTextBound_);
  std::size_t searchedFrom = 0;
  std::size_t batch = FirstBatchLines;
  for (;;) {
    containment->catchUp(lines_);
    std::uint32_t best = containment->firstContaining(creatureId, searchedFrom);
    if (number) {
      const auto hit = numbers_.find(*number);
      if (hit != numbers_.end()) best = std::min(best, hit->second);
    }
    // Any line not parsed yet comes after every parsed one.
    if (best != NoLine || parsedAll()) return best;
    parseLines(batch);
    batch *= 2;
  }
}

std::string_view CreatureIndex::name(std::string_view creatureId, bool& found) {
  auto answer = answers_.find(std::string(creatureId));
  if (answer == answers_.end()) answer = answers_.emplace(creatureId, firstLineNaming(creatureId)).first;
  found = answer->second != NoLine;
  return found ? lines_[answer->second].name : std::string_view();
}
