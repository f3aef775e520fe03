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

// Every row of the result list, each cell read once, marked by the watch text now in 编辑框3 (read
// once, and only when there are rows), around `centre`.
ResultRows readResultRows(GeoPoint centre);
