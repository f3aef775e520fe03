// The result list read back: the cells of one row, or the whole list as one reading (ResultRows).
#pragma once

#include "app/results/geoPoint.h"
#include "app/results/resultColumns.h"
#include "app/results/resultRows.h"

// The cells of row `row` of the result list; all empty when there is no such row.
ResultRow resultRowAt(int row);

// The reading of row `row` alone (its cells, item value and numbers; not marked as watched): the
// list's info tip, which asks for the row under the pointer.
ResultRowReading resultRowReadingAt(int row);

// The same with only the cells that say where and until when (the coordinates and the disappear time;
// the ID and the name left empty): what a row's time left and distance need, in three cell reads
// instead of five, for the texts that the list asks for whenever it draws a row.
ResultRowReading resultRowPlaceAndTimeAt(int row);

// Every row of the result list, each cell read once, marked by the watch text now in 编辑框3 (read
// once, and only when there are rows), around `centre`.
ResultRows readResultRows(GeoPoint centre);
