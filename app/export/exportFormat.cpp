// The format table's look-ups and the one step every format ends with: the GBK text the writers make
// becomes UTF-8 in a single conversion, so a saving of many rows converts once, not once a cell.
#include "app/export/exportFormat.h"

#include "text/codePage.h"

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (lowerAscii(a[k]) != lowerAscii(b[k])) return false;
  }
  return true;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

const ExportFormatInfo& formatInfo(ExportFormat format) {
  for (const ExportFormatInfo& info : ExportFormats) {
    if (info.format == format) return info;
  }
  return ExportFormats[0];
}

std::optional<ExportFormat> formatOfSwitch(std::string_view commandSwitch) {
  for (const ExportFormatInfo& info : ExportFormats) {
    if (sameWithoutCase(info.commandSwitch, commandSwitch)) return info.format;
  }
  return std::nullopt;
}

std::string exportFileBytes(const ExportDocument& document, ExportFormat format) {
  switch (format) {
    case ExportFormat::Csv:
    case ExportFormat::Tab: {
      // Spreadsheet programs read a CSV file as UTF-8 only when it starts with the byte-order mark.
      std::string bytes(ByteOrderMark);
      appendGbkAsUtf8(bytes, delimitedText(document, format == ExportFormat::Csv ? ',' : '\t'));
      return bytes;
    }
    case ExportFormat::Html:
      return gbkToUtf8(htmlPage(document));
    case ExportFormat::Kml:
      return gbkToUtf8(kmlDocument(document));
    case ExportFormat::Gpx:
      return gbkToUtf8(gpxDocument(document));
  }
  return {};
}
