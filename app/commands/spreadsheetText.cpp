// Tab-separated lines with the quoting that spreadsheets read on a paste.
#include "app/commands/spreadsheetText.h"

#include <string_view>

namespace {

// GBK's trail bytes are 0x40 and above, so none of the bytes looked at here is ever half a character.
bool needsQuotes(std::string_view field) { return field.find_first_of("\t\r\n\"") != std::string_view::npos; }

void appendField(std::string& out, std::string_view field) {
  if (!needsQuotes(field)) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

std::string spreadsheetText(std::span<const std::vector<std::string>> lines) {
  std::string out;
  for (const std::vector<std::string>& line : lines) {
    for (std::size_t field = 0; field < line.size(); ++field) {
      if (field > 0) out.push_back('\t');
      appendField(out, line[field]);
    }
    out.append("\r\n");
  }
  return out;
}
