// What the map formats (KML, GPX) share: which rows can stand on a map, and the words of a row's note.
#pragma once

#include <string>

#include "app/export/exportDocument.h"

// A place that GPX and KML can hold: a finite latitude within ±90 and longitude within ±180. A row
// whose cells read as no such place (a reply can put anything there) is left off the map files.
bool onTheMap(GeoPoint place);

// The note of a row on a map: "精灵ID 16 · 消失时间 2016-12-20 18:11:40 · 还剩 5分 · 特别关注" (GBK).
std::string mapNoteOf(const ExportRow& row);
