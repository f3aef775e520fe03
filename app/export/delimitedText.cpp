// CSV (RFC 4180) and tab-separated text: a header line, then one line a row, lines ended by CR LF.
//
// A CSV field is quoted when it holds the separator, a quote, a line break or a leading or trailing
// space, and a quote inside it is doubled. Tab-separated text has no quoting: a tab or a line break in
// a cell (a reply can put them there) becomes a space, so that a line stays a row.
#include "app/export/exportFormat.h"

namespace {

bool needsQuotes(std::string_view field, char separator) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  for (char c : field) {
    if (c == separator || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

// GBK's trail bytes are 0x40 and above, so none of the bytes looked at here is ever half a character.
void appendField(std::string& out, std::string_view field, char separator) {
  if (separator == '\t') {
    for (char c : field) out.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
    return;
  }
  if (!needsQuotes(field, separator)) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

// One line of fields: `forEachField` hands each text to the function it is given.
template <class ForEachField>
void appendLine(std::string& out, ForEachField forEachField, char separator) {
  bool first = true;
  forEachField([&](std::string_view field) {
    if (!first) out.push_back(separator);
    first = false;
    appendField(out, field, separator);
  });
  out.append("\r\n");
}

}  // namespace

std::string delimitedText(const ExportDocument& document, char separator) {
  std::string out;
  out.reserve(128 * (document.rows.size() + 1));
  appendLine(
      out,
      [](auto field) {
        for (const std::string& title : exportTitles()) field(title);
      },
      separator);
  for (const ExportRow& row : document.rows) {
    appendLine(
        out, [&row](auto field) { visitExportCells(row, field); }, separator);
  }
  return out;
}
