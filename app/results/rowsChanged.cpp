// The readers of the result rows and the one reading they share.
#include "app/results/rowsChanged.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <utility>

#include "app/results/highlightWatchedRows.h"
#include "app/results/resultRowsReader.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"

namespace {

// The readers' subscriptions, by their place in the order.
std::array<RowsSubscriber, 2> Subscribers;
// The centre handed in with the last change: 0 until the first scan, as the scan's own.
GeoPoint LastCentre;
// The squares the last scan covered; a sort keeps them.
std::vector<CoveredSquare> LastCovered;
// The sorts so far (sortsSoFar).
int Sorts = 0;

// The change's centre and squares become the last ones.
void noteChange(const RowsChange& change) {
  LastCentre = change.centre;
  if (change.cause == RowsChange::Cause::Sort) {
    ++Sorts;
  } else {
    LastCovered.assign(change.covered.begin(), change.covered.end());
  }
}
// The reading the last change handed on, kept for those who need the rows between two changes (the
// radar when it opens, a saving): the rows change only by a scan or a sort, and both end in a change.
// Dropped when a scan starts (the list is emptied then) and whenever a reading could not be made.
ResultRows LastReading;

RowsSubscriber& subscriberOf(RowsReader reader) { return Subscribers[static_cast<std::size_t>(reader)]; }

}  // namespace

void subscribeToRows(RowsReader reader, const RowsSubscriber& subscriber) { subscriberOf(reader) = subscriber; }

void scanStarting() {
  LastReading = {};
  for (const RowsSubscriber& subscriber : Subscribers) {
    if (subscriber.scanStarting) subscriber.scanStarting();
  }
}

namespace {

void handOn(ResultRows rows, const RowsChange& change) {
  LastReading = {};
  rows.covered = LastCovered;
  highlightWatchedRows(rows);
  for (const RowsSubscriber& subscriber : Subscribers) {
    if (subscriber.rowsChanged) subscriber.rowsChanged(rows, change);
  }
  LastReading = std::move(rows);
}

}  // namespace

// Called from window procedures: a reading that the memory cannot hold leaves the rows unpainted and
// the readers untold, rather than an exception through the window's callback.
void rowsChanged(const RowsChange& change) {
  try {
    noteChange(change);
    handOn(readResultRows(change.centre), change);
  } catch (const std::exception&) {
  }
}

void rowsChanged(const RowsChange& change, std::vector<ResultRowReading> rows) {
  try {
    noteChange(change);
    if (rows.size() != static_cast<std::size_t>(std::max(rowCount(ResultList), 0))) {
      handOn(readResultRows(change.centre), change);
      return;
    }
    ResultRows reading{std::move(rows), change.centre, {}};
    // Nothing between here and the readers lets a message through to the edit box.
    if (!reading.rows.empty()) markWatchedRows(reading.rows, controlText(WatchListEdit));
    handOn(std::move(reading), change);
  } catch (const std::exception&) {
  }
}

int sortsSoFar() { return Sorts; }

namespace {

// Whether the last change's reading still stands for the list's rows.
bool lastReadingHolds() {
  return !LastReading.rows.empty() && LastReading.rows.size() == static_cast<std::size_t>(rowCount(ResultList));
}

// The list read afresh around the last change's centre, with the squares that change covered.
ResultRows readRowsAgain() {
  ResultRows rows = readResultRows(LastCentre);
  rows.covered = LastCovered;
  return rows;
}

}  // namespace

ResultRows resultRowsNow() {
  if (!lastReadingHolds()) return readRowsAgain();
  ResultRows rows = LastReading;
  // The watch text may have been edited since: the marks are made anew, by the same rule.
  markWatchedRows(rows.rows, controlText(WatchListEdit));
  return rows;
}

void lookAtResultRowsNow(const std::function<void(const ResultRows&)>& look) {
  if (!lastReadingHolds()) {
    look(readRowsAgain());
    return;
  }
  // The marks renewed in the reading itself: nothing but this and resultRowsNow reads them after the
  // change, and both want them as the watch text is now.
  markWatchedRows(LastReading.rows, controlText(WatchListEdit));
  look(LastReading);
}
