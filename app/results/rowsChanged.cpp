// The readers of the result rows and the one reading they share.
#include "app/results/rowsChanged.h"

#include <array>
#include <cstddef>
#include <exception>

#include "app/results/highlightWatchedRows.h"
#include "app/results/resultRowsReader.h"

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

void rowsChanged(const RowsChange& change) {
  LastCentre = change.centre;
  // Called from window procedures: a reading that the memory cannot hold leaves the rows unpainted
  // and the readers untold, rather than an exception through the window's callback.
  try {
    const ResultRows rows = readResultRows(change.centre);
    highlightWatchedRows(rows);
    for (const RowsSubscriber& subscriber : Subscribers) {
      if (subscriber.rowsChanged) subscriber.rowsChanged(rows, change);
    }
  } catch (const std::exception&) {
  }
}

ResultRows resultRowsNow() { return readResultRows(LastCentre); }
