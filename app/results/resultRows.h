// ResultRows: one reading of the result list, taken after its rows have changed (app/results/rowsChanged.h)
// and handed to everything that shows them: the highlighting, the radar and watch mode. Each cell is
// read once, and what those readers need of the texts is worked out once, here: the coordinates as
// numbers, the disappear time as a moment, and whether the row's creature is watched.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/results/coveredSquares.h"
#include "app/results/disappearMoment.h"
#include "app/results/geoPoint.h"
#include "app/results/resultColumns.h"

// One row as read.
struct ResultRowReading {
  ResultRow cells;             // the texts, as the cells show them
  GeoPoint position;           // the coordinate cells read as numbers, as a scan reads the edit boxes
  DisappearMoment disappears;  // the disappear-time cell read as a moment
  bool watched = false;        // its name occurs in the watch text
};

struct ResultRows {
  std::vector<ResultRowReading> rows;  // in list order
  GeoPoint centre;                     // the centre of the scan the rows are from
  std::vector<CoveredSquare> covered;  // the squares an area scan covered, empty for one point
};

// The reading of a row from its cells and the form its disappear time was made in (the row's item
// value); not marked as watched yet.
ResultRowReading readingOfRow(ResultRow cells, ExpiryForm form);

// Marks as watched each row whose name occurs in `watchText`: plain containment, case kept (findText
// from the first byte), the rule the highlighting paints by. The answer for a name is the same on every
// row that shows it, so a reading of 20,000 rows over a few hundred names searches the text once for
// each name.
void markWatchedRows(std::span<ResultRowReading> rows, std::string_view watchText);
