// The readers of the result rows and the one reading they share.
#include "app/results/rowsChanged.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/results/highlightWatchedRows.h"
#include "app/results/resultRowsReader.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "listview/cellColours.h"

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
// The watch text that the last reading's marks and the list's colours were made by; nothing when they
// may have been made by another since (the marks renewed for a reader between two changes).
std::optional<std::string> LastWatchText;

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

void tellReaders(const ResultRows& rows, const RowsChange& change) {
  for (const RowsSubscriber& subscriber : Subscribers) {
    if (subscriber.rowsChanged) subscriber.rowsChanged(rows, change);
  }
}

void handOn(ResultRows rows, const RowsChange& change) {
  LastReading = {};
  LastWatchText.reset();
  rows.covered = LastCovered;
  highlightWatchedRows(rows);
  // The text the marks were made by: nothing since the reading lets a message through to the edit box.
  LastWatchText = controlText(WatchListEdit);
  RowsChange told = change;
  told.unchangedRows = 0;
  tellReaders(rows, told);
  LastReading = std::move(rows);
}

bool sameCentre(GeoPoint a, GeoPoint b) { return a.latitude == b.latitude && a.longitude == b.longitude; }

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

void rowsAdded(const RowsChange& change, std::span<const ResultRowReading> added) {
  try {
    const std::size_t kept = LastReading.rows.size();
    const std::string watchText = controlText(WatchListEdit);
    const bool readingHolds =
        kept + added.size() == static_cast<std::size_t>(std::max(rowCount(ResultList), 0)) &&
        (kept == 0 || (sameCentre(LastReading.centre, change.centre) && LastWatchText == watchText));
    if (!readingHolds) {
      clearCellColours(controlWindow(ResultList));
      noteChange(change);
      handOn(readResultRows(change.centre), change);
      return;
    }
    if (kept == 0) clearCellColours(controlWindow(ResultList));
    noteChange(change);
    LastWatchText.reset();
    LastReading.rows.insert(LastReading.rows.end(), added.begin(), added.end());
    LastReading.centre = change.centre;
    LastReading.covered = LastCovered;
    markWatchedRows(std::span(LastReading.rows).subspan(kept), watchText);
    highlightWatchedRows(LastReading, kept);
    LastWatchText = watchText;
    RowsChange told = change;
    told.unchangedRows = kept;
    tellReaders(LastReading, told);
  } catch (const std::exception&) {
    LastReading = {};
    LastWatchText.reset();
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
  // change, and both want them as the watch text is now. The list's colours stay as the change made
  // them, so rows added later are marked by this text only when it is still the change's.
  const std::string watchText = controlText(WatchListEdit);
  markWatchedRows(LastReading.rows, watchText);
  if (LastWatchText != watchText) LastWatchText.reset();
  look(LastReading);
}
