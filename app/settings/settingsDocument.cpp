// Reading, changing and writing the settings file's text.
#include "app/settings/settingsDocument.h"

#include <algorithm>
#include <cstdlib>

#include "text/codePage.h"

namespace {

// The result is a view into the text passed in, so it lives no longer than that text. Only spaces
// and tabs are cut, which is why readSettings takes off a carriage return itself; text of nothing
// but blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Lowering a letter never changes the byte count, so unequal sizes settle it at once. Bytes
// outside A to Z, those of UTF-8 characters included, must match exactly.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

bool isText(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '\0') return false;
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const Utf8Character character = utf8CharacterAt(bytes, at);
    // Length zero marks bytes that are no character; stopping here also keeps the loop from
    // standing still.
    if (character.length == 0) return false;
    at += character.length;
  }
  return true;
}

}  // namespace

std::optional<std::string> SettingsDocument::value(std::string_view section, std::string_view key) const {
  for (const Line& line : lines_) {
    // Headers, comments and blank lines carry an empty key; the first test keeps an empty key
    // argument from matching them.
    if (!line.key.empty() && sameName(line.section, section) && sameName(line.key, key)) {
      // Entry lines hold a "=", put there by set or checked by readSettings. The first one
      // divides, so "a=b=c" has the value "b=c".
      const std::size_t equals = line.text.find('=');
      return std::string(trimmed(std::string_view(line.text).substr(equals + 1)));
    }
  }
  return std::nullopt;
}

void SettingsDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text;
  text.append(key).append("=").append(value);
  std::size_t lastOfSection = lines_.size();  // the last line of the section, when it is there
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    Line& line = lines_[k];
    if (!sameName(line.section, section)) continue;
    if (!line.key.empty() && sameName(line.key, key)) {
      line.text = std::move(text);
      return;
    }
    // A section's blank lines and comments at its end stay after the keys added to it.
    if (line.header || !line.key.empty()) lastOfSection = k;
  }
  if (lastOfSection == lines_.size() && section.empty()) {
    // Keys of no section stand before the first header.
    const auto firstHeader = std::find_if(lines_.begin(), lines_.end(), [](const Line& line) { return line.header; });
    // Comments above the first header are in section "" but do not count as its entries, so its
    // first key goes below them. Without a header, find_if gives the end and the key is appended.
    lines_.insert(firstHeader, {std::move(text), "", std::string(key), false});
    return;
  }
  if (lastOfSection == lines_.size()) {
    {
      // A blank line parts the new header from what stands before it, unless the document is empty
      // or already ends in one.
      if (!lines_.empty() && !trimmed(lines_.back().text).empty())
        lines_.push_back({"", lines_.back().section, "", false});
      std::string header;
      header.append("[").append(section).append("]");
      lines_.push_back({std::move(header), std::string(section), "", true});
    }
    lines_.push_back({std::move(text), std::string(section), std::string(key), false});
    return;
  }
  // With a header at 0, an entry at 1 and a comment at 2, lastOfSection is 1 and the new key goes
  // in at 2, pushing the comment down. The section name is copied as the file spells it.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastOfSection) + 1,
                {std::move(text), lines_[lastOfSection].section, std::string(key), false});
}

void SettingsDocument::remove(std::string_view section, std::string_view key) {
  std::erase_if(lines_, [&](const Line& line) {
    return !line.key.empty() && sameName(line.section, section) && sameName(line.key, key);
  });
}

// The header and comments stay, so a later set finds the section and adds its key in the old
// place.
void SettingsDocument::removeEntries(std::string_view section) {
  std::erase_if(lines_, [&](const Line& line) { return !line.key.empty() && sameName(line.section, section); });
}

std::vector<std::pair<std::string, std::string>> SettingsDocument::entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> found;
  for (const Line& line : lines_) {
    if (line.key.empty() || !sameName(line.section, section)) continue;
    const std::size_t equals = line.text.find('=');
    found.emplace_back(line.key, std::string(trimmed(std::string_view(line.text).substr(equals + 1))));
  }
  return found;
}

// The last line gets its CR LF too; readSettings takes both off again, so reading and writing in
// turn adds no lines.
std::string SettingsDocument::text() const {
  std::string bytes;
  for (const Line& line : lines_) bytes.append(line.text).append("\r\n");
  return bytes;
}

SettingsReading readSettings(std::string_view bytes) {
  SettingsReading reading;
  // Left in, the mark would stand before the first character and hide a "[" or ";" there.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.size() > MaxSettingsBytes || !isText(bytes)) {
    reading.faulty = true;
    return reading;
  }
  std::vector<SettingsDocument::Line>& lines = reading.document.lines_;
  std::string section;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view text = bytes.substr(0, end);
    // Without a further line feed the rest is the last line; a line feed at the very end adds no
    // empty line.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::string_view content = trimmed(text);
    if (content.empty() || content[0] == ';' || content[0] == '#') {
      lines.push_back({std::string(text), section, "", false});
    } else if (content[0] == '[' && content.back() == ']' && !trimmed(content.substr(1, content.size() - 2)).empty()) {
      section = std::string(trimmed(content.substr(1, content.size() - 2)));
      lines.push_back({std::string(text), section, "", true});
    } else if (const std::size_t equals = content.find('=');
               equals != std::string_view::npos && equals > 0 && content[0] != '[') {
      // Content is trimmed and its "=" is not first, so the key cannot be empty, which would mark
      // the line as no entry.
      const std::string key(trimmed(content.substr(0, equals)));
      // The lookup sees the lines stored so far, so a key repeated under a second header of the
      // same name is caught too.
      if (reading.document.value(section, key)) {
        reading.faulty = true;  // the first of two equal keys counts
        continue;
      }
      lines.push_back({std::string(content), section, key, false});
    } else {
      reading.faulty = true;
    }
  }
  return reading;
}

std::optional<long long> integerSetting(const SettingsDocument& document, std::string_view section,
                                        std::string_view key, long long lowest, long long highest, bool& faulty) {
  const std::optional<std::string> text = document.value(section, key);
  if (!text) return std::nullopt;
  const std::string& digits = *text;
  const std::size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
  // Twelve digits at most keep strtoll far from overflow. Empty text, "-" alone and "+5" are
  // refused.
  const bool wellFormed = digits.size() > start && digits.size() - start <= 12 &&
                          std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(start), digits.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
  const long long number = wellFormed ? std::strtoll(digits.c_str(), nullptr, 10) : 0;
  // The flag is only ever set, never cleared, so one variable can gather the faults of several
  // reads.
  if (!wellFormed || number < lowest || number > highest) {
    faulty = true;
    return std::nullopt;
  }
  return number;
}

std::optional<bool> switchSetting(const SettingsDocument& document, std::string_view section, std::string_view key,
                                  bool& faulty) {
  const std::optional<long long> number = integerSetting(document, section, key, 0, 1, faulty);
  if (!number) return std::nullopt;
  return *number == 1;
}
