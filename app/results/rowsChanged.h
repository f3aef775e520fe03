// rowsChanged: the one owner of "the result rows have changed". After a scan and after a sort it reads
// the rows once (readResultRows) and hands that one reading, in a fixed order, to the highlighting, the
// radar and watch mode; between them neither the rows nor the watch text can change, so all three show
// the same rows as watched. The radar and watch mode live in folders above this one: each subscribes
// with its functions, in its own place of the order.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "app/results/coveredSquares.h"
#include "app/results/geoPoint.h"
#include "app/results/resultRows.h"

// What changed the rows.
struct RowsChange {
  // AreaPoint: one point of an area scan has answered and its new rows are in; the area goes on, and
  // its end is a Scan like any other scan's.
  enum class Cause { Scan, Sort, AreaPoint };
  Cause cause = Cause::Sort;
  // Of a scan: whether its request succeeded, and the Retry-After value of its reply (empty when none).
  bool requestSucceeded = false;
  std::string_view retryAfter = {};
  // The centre of the scan the rows are from.
  GeoPoint centre = {};
  // Of a scan or an area's point: the squares it covered (an area's points), empty for a scan of one
  // point. A sort keeps those of the scan before it.
  std::span<const CoveredSquare> covered = {};
  // As the readers are told: the rows before this many are the rows of the reading the last change
  // handed on, unchanged and in the same places, and only those after them are new (rowsAdded); 0
  // when any row may differ. A reader that keeps what it made of the last reading adds the new rows.
  std::size_t unchangedRows = 0;
};

// The readers told after the highlighting, in this order.
enum class RowsReader { Radar, WatchMode };

// What a reader is told; null members are not called.
struct RowsSubscriber {
  // A scan is starting (on the UI thread, before the scan controls are locked): its rows are to go.
  void (*scanStarting)() = nullptr;
  // The rows have changed; `rows` lives for the call only.
  void (*rowsChanged)(const ResultRows& rows, const RowsChange& change) = nullptr;
};

// `reader` is told from now on by `subscriber` (in place of whatever it subscribed before).
void subscribeToRows(RowsReader reader, const RowsSubscriber& subscriber);

// Told by the scan when it starts, whoever started it; handed on to the readers in order.
void scanStarting();

// Told on the UI thread once the rows have changed and their old colours are dropped: reads the rows
// around `change.centre`, paints the watched ones (highlightWatchedRows), then tells the readers.
void rowsChanged(const RowsChange& change);

// The same for a caller that has just put the rows in the list and holds them as they went in (the
// scan's fill): `rows`, in list order and not yet marked as watched, stand for the reading when they are
// as many as the list's rows, so that the cells just written are not read back; else the list is read.
void rowsChanged(const RowsChange& change, std::vector<ResultRowReading> rows);

// The same for a caller that has just put `added` at the end of the list, after the rows the last change
// handed on (an area's point): those keep their reading and their colours, only `added` is marked and
// painted, and the readers are told with `unchangedRows` set to the rows kept, so that each point costs
// its own rows, not the whole list again. The list is read whole, as by rowsChanged(change), when the
// last reading does not stand for the rows before `added` (or the watch text has changed since).
void rowsAdded(const RowsChange& change, std::span<const ResultRowReading> added);

// The rows as the list holds them now, around the centre of the last change, marked by the watch text
// now in the box: for a reader that needs them between two changes (the radar when it opens, a saving).
// The reading of the last change when the list still holds its rows, so that nothing is read again.
ResultRows resultRowsNow();

// The same rows handed to `look` without a copy, for a reader that only looks at them during the call
// (the radar when it opens, which must not cost a copy of 20,000 rows).
void lookAtResultRowsNow(const std::function<void(const ResultRows&)>& look);

// The sorts of the list since the program started: a scan that adds rows over a while (the area scan)
// sees by it whether the list's order is still the one its rows went in.
int sortsSoFar();
