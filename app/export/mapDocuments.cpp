// The map formats' shared rules.
#include "app/export/mapDocuments.h"

#include <cmath>

// Decides which rows the map files take and joins a row's cells into one note, left unescaped for
// the writers to pass through appendEscaped.
bool onTheMap(GeoPoint place) {
  return std::isfinite(place.latitude) && std::isfinite(place.longitude) && std::fabs(place.latitude) <= 90 &&
         std::fabs(place.longitude) <= 180;
}

std::string mapNoteOf(const ExportRow& row) {
  std::string note = "精灵ID " + row.cells[columnOf(&ResultRow::creatureId)] + " · 消失时间 " +
                     row.cells[columnOf(&ResultRow::disappearTime)];
  // An empty text is skipped with its separator.
  if (!row.timeLeft.empty()) note += " · " + row.timeLeft;
  if (row.watched) note += " · 特别关注";
  return note;
}
