// One self-contained HTML page: a heading with the scan's centre and the moment of saving, and the
// table of rows with watched rows white on black, as the list paints them. No script, no outside file:
// the page's only style is in its head.
#include "app/export/exportFormat.h"
#include "app/export/isoTime.h"
#include "app/export/markupText.h"

namespace {

constexpr std::string_view PageHead =
    "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>Vantelo 扫描结果</title>\n"
    "<style>\n"
    "body{font-family:sans-serif;margin:1em}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #999;padding:2px 6px;text-align:left;white-space:nowrap}\n"
    "th{background:#eee}\n"
    "tr.watched td{color:#fff;background:#000}\n"
    "</style>\n</head>\n<body>\n";

}  // namespace

std::string htmlPage(const ExportDocument& document) {
  std::string out(PageHead);
  out.reserve(out.size() + 200 * (document.rows.size() + 1));
  out.append("<h1>扫描中心 ");
  out.append(decimalText(document.centre.latitude));
  out.append(", ");
  out.append(decimalText(document.centre.longitude));
  out.append("</h1>\n<p>");
  out.append(scanAndSaveTimesText(document));
  out.append("，共 ");
  out.append(std::to_string(document.rows.size()));
  out.append(" 行</p>\n<table>\n<thead><tr>");
  for (const std::string& title : exportTitles()) {
    out.append("<th>");
    appendEscaped(out, title);
    out.append("</th>");
  }
  out.append("</tr></thead>\n<tbody>\n");
  for (const ExportRow& row : document.rows) {
    out.append(row.watched ? "<tr class=\"watched\">" : "<tr>");
    for (const std::string& cell : exportCellsOf(row)) {
      out.append("<td>");
      appendEscaped(out, cell);
      out.append("</td>");
    }
    out.append("</tr>\n");
  }
  out.append("</tbody>\n</table>\n</body>\n</html>\n");
  return out;
}
