// GPX 1.1: one waypoint per row with its latitude and longitude as attributes, its <time> the
// disappear moment in UTC and its <name> the creature's name; a watched row's <type> says so. The
// children of a waypoint stand in the order the schema fixes (time, name, desc, type).
#include "app/export/exportFormat.h"
#include "app/export/isoTime.h"
#include "app/export/mapDocuments.h"
#include "app/export/markupText.h"

std::string gpxDocument(const ExportDocument& document) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Vantelo\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<metadata><name>"
      "Vantelo 扫描结果</name><desc>扫描中心 ";
  out.reserve(out.size() + 250 * (document.rows.size() + 1));
  out.append(decimalText(document.centre.latitude));
  out.append(", ");
  out.append(decimalText(document.centre.longitude));
  out.append("</desc><time>");
  out.append(isoUtcTimeText(document.savedAt.utcSeconds));
  out.append("</time></metadata>\n");
  for (const ExportRow& row : document.rows) {
    if (!onTheMap(row.position)) continue;
    out.append("<wpt lat=\"");
    out.append(decimalText(row.position.latitude));
    out.append("\" lon=\"");
    out.append(decimalText(row.position.longitude));
    out.append("\">");
    if (row.disappears) {
      out.append("<time>");
      out.append(isoUtcTimeText(row.disappears->utcSeconds));
      out.append("</time>");
    }
    out.append("<name>");
    appendEscaped(out, row.cells[columnOf(&ResultRow::name)]);
    out.append("</name><desc>");
    appendEscaped(out, mapNoteOf(row));
    out.append("</desc>");
    if (row.watched) out.append("<type>特别关注</type>");
    out.append("</wpt>\n");
  }
  out.append("</gpx>\n");
  return out;
}
