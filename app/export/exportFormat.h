// The file formats a save writes, declared once: the save dialog's types, the command line's switches
// and the file name extensions all read this table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/export/exportDocument.h"

enum class ExportFormat { Csv, Tab, Html, Kml, Gpx };

struct ExportFormatInfo {
  ExportFormat format;
  std::string_view commandSwitch;  // on the command line, compared without case: "/scomma"
  std::string_view extension;      // without the dot: "csv"
  std::string_view typeName;       // GBK, as the save dialog lists it
};

// In the order the save dialog lists them; the first is the default.
inline constexpr ExportFormatInfo ExportFormats[] = {
    {ExportFormat::Csv, "/scomma", "csv", "逗号分隔 CSV (UTF-8)"},
    {ExportFormat::Tab, "/stab", "txt", "制表符分隔文本 (UTF-8)"},
    {ExportFormat::Html, "/shtml", "html", "HTML 网页"},
    {ExportFormat::Kml, "/skml", "kml", "KML 地图标注"},
    {ExportFormat::Gpx, "/sgpx", "gpx", "GPX 1.1 航点"},
};

const ExportFormatInfo& formatInfo(ExportFormat format);

// The format whose switch is `commandSwitch` (ASCII letters without case), or nothing.
std::optional<ExportFormat> formatOfSwitch(std::string_view commandSwitch);

// The bytes of the file `document` saves to in `format`: UTF-8 (CSV and text with a byte-order mark).
std::string exportFileBytes(const ExportDocument& document, ExportFormat format);

// The writers, one file each.
std::string delimitedText(const ExportDocument& document, char separator);  // GBK, no byte-order mark
std::string htmlPage(const ExportDocument& document);                       // GBK, declared as UTF-8
std::string kmlDocument(const ExportDocument& document);                    // GBK, declared as UTF-8
std::string gpxDocument(const ExportDocument& document);                    // GBK, declared as UTF-8
