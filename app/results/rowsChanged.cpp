// The readers of the result rows and the one reading they share.
#include "app/results/rowsChanged.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>

#include "app/results/highlightWatchedRows.h"
#include "app/results/resultRowsReader.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"

namespace {

// The readers' subscriptions, by their place in the order.
std::array<RowsSubscriber, 2> Subscribers;
// The centre handed in with the last change: 0 until the first scan, as the scan's own.
GeoPoint LastCentre;

RowsSubscriber& subscriberOf(RowsReader reader) { return Subscribers[static_cast<std::size_t>(reader)]; }

}  // namespace

void subscribeToRows(RowsReader reader, const RowsSubscriber& subscriber) { subscriberOf(reader) = subscriber; }

void scanStarting() {
  for (const RowsSubscriber& subscriber : Subscribers) {
    if (subscriber.scanStarting) subscriber.scanStarting();
  }
}

namespace {

void handOn(const ResultRows& rows, const RowsChange& change) {
  highlightWatchedRows(rows);
  for (const RowsSubscriber& subscriber : Subscribers) {
    if (subscriber.rowsChanged) subscriber.rowsChanged(rows, change);
  }
}

}  // namespace

// Called from window procedures: a reading that the memory cannot hold leaves the rows unpainted and
// the readers untold, rather than an exception through the window's callback.
void rowsChanged(const RowsChange& change) {
  LastCentre = change.centre;
  try {
    handOn(readResultRows(change.centre), change);
  } catch (const std::exception&) {
  }
}

void rowsChanged(const RowsChange& change, std::vector<ResultRowReading> rows) {
  LastCentre = change.centre;
  try {
    if (rows.size() != static_cast<std::size_t>(std::max(rowCount(ResultList), 0))) {
      handOn(readResultRows(change.centre), change);
      return;
    }
    ResultRows reading{std::move(rows), change.centre};
    // Nothing between here and the readers lets a message through to the edit box.
    if (!reading.rows.empty()) markWatchedRows(reading.rows, controlText(WatchListEdit));
    handOn(reading, change);
  } catch (const std::exception&) {
  }
}

ResultRows resultRowsNow() { return readResultRows(LastCentre); }
