// KML 2.2: the scan's centre as a placemark of its own style, then one placemark per row, watched rows
// in a style of their own (a red pin, the others yellow). A placemark's point is "longitude,latitude",
// as KML orders them; its time span ends at the disappear moment.
#include "app/export/exportFormat.h"
#include "app/export/isoTime.h"
#include "app/export/mapDocuments.h"
#include "app/export/markupText.h"

namespace {

constexpr std::string_view DocumentHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>Vantelo 扫描结果</name>\n"
    "<Style id=\"centre\"><IconStyle><color>ffff0000</color></IconStyle></Style>\n"
    "<Style id=\"creature\"><IconStyle><color>ff00ffff</color></IconStyle></Style>\n"
    "<Style id=\"watched\"><IconStyle><color>ff0000ff</color><scale>1.3</scale></IconStyle></Style>\n";

void appendPoint(std::string& out, GeoPoint place) {
  out.append("<Point><coordinates>");
  out.append(decimalText(place.longitude));
  out.push_back(',');
  out.append(decimalText(place.latitude));
  out.append("</coordinates></Point>");
}

}  // namespace

std::string kmlDocument(const ExportDocument& document) {
  std::string out(DocumentHead);
  out.reserve(out.size() + 300 * (document.rows.size() + 1));
  out.append("<Placemark><name>扫描中心</name><description>");
  out.append(scanAndSaveTimesText(document));
  out.append("</description><styleUrl>#centre</styleUrl>");
  appendPoint(out, document.centre);
  out.append("</Placemark>\n");
  for (const ExportRow& row : document.rows) {
    if (!onTheMap(row.position)) continue;
    out.append("<Placemark><name>");
    appendEscaped(out, row.cells[columnOf(&ResultRow::name)]);
    out.append("</name><description>");
    appendEscaped(out, mapNoteOf(row));
    out.append("</description>");
    if (row.disappears) {
      out.append("<TimeSpan><end>");
      out.append(isoUtcTimeText(row.disappears->utcSeconds));
      out.append("</end></TimeSpan>");
    }
    out.append(row.watched ? "<styleUrl>#watched</styleUrl>" : "<styleUrl>#creature</styleUrl>");
    appendPoint(out, row.position);
    out.append("</Placemark>\n");
  }
  out.append("</Document>\n</kml>\n");
  return out;
}
