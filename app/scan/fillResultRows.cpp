// Result rows from the map-data reply. The reply is read as plain text: the record pattern picks the
// four values of every record, and each match becomes one row whose name comes from the creature data
// file and whose disappear time from the expiration timestamp.
#include "app/scan/fillResultRows.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>

#include "app/results/creatureName.h"
#include "app/results/expiryTime.h"
#include "app/results/resultColumns.h"
#include "app/scan/scanTexts.h"
#include "app/ui/answerSentMessages.h"
#include "app/ui/controls.h"
#include "app/ui/messageBox.h"
#include "listview/redrawSuspended.h"
#include "regex/RegexObject.h"
#include "time/localTime.h"

namespace {

constexpr unsigned IconError = 16;  // MB_ICONERROR, with the OK button

enum RecordGroup { ExpirationTime = 1, CreatureId = 2, Latitude = 3, Longitude = 4 };

// The row of the scan's first ID that no line names: its box stands in front of the list with the rows
// so far and this row's ID, as when every cell was written one by one; the name cell then shows what
// the lookup gave (the ID itself), and the other cells follow.
ResultRow appendRowShowingTheBox(ResultRow row, const RegexObject& records, int match, std::intptr_t form) {
  std::array<std::string, columnOf(&ResultRow::creatureId) + 1> idOnly;
  idOnly.back() = row.creatureId;
  const int index = appendRowWithCells(ResultList, idOnly, form);
  {
    const RedrawResumed shown(controlWindow(ResultList));
    row.name = lookupCreatureName(row.creatureId);
  }
  row.latitude = records.subMatchText(match, Latitude);
  row.longitude = records.subMatchText(match, Longitude);
  row.disappearTime = formatExpiryTime(records.subMatchView(match, ExpirationTime));
  for (ResultField field : {&ResultRow::name, &ResultRow::latitude, &ResultRow::longitude, &ResultRow::disappearTime}) {
    setCellText(ResultList, index, columnOf(field), row.*field);
  }
  return row;
}

// Runs the record pattern over `reply`, which must outlive `records`: `records` reads it where it
// stands. False when the pattern could not be made or run (`records.lastError()` says which).
bool findRecords(RegexObject& records, std::string_view reply) {
  records.setStepLimit(recordStepLimit(reply.size()));
  return records.create(
      RecordPattern, reply,
      {.caseSensitive = false, .multiline = false, .global = true, .quotePlaceholder = true, .borrowSubject = true});
}

int fillRows(std::string_view reply, std::vector<ResultRowReading>* added) {
  RegexObject records;
  // The reply is the scan's last response, which nothing replaces while this scan is still running.
  if (!findRecords(records, reply)) {
    // A run that failed (its memory ran out, or it passed its step bound over a hostile reply) is no
    // fault of the pattern: the reply gives no rows, as an empty one does.
    if (records.lastError().code == RegexErrorCode::RunFailed) {
      setControlText(StatusLabel, NoCreaturesText);
    } else {
      showMessage(RecordPatternFailedText, IconError);
    }
    return 0;
  }

  const int count = records.matchCount();
  if (count == 0) {
    setControlText(StatusLabel, NoCreaturesText);
    return 0;
  }

  // The list repaints once, when the last row is in; the window answers sent messages meanwhile.
  const RedrawSuspended quiet(controlWindow(ResultList));
  SentMessageAnswerer keepAnswering;
  // The rows of one scan see one state of the creature data file; a change is seen by the next scan.
  const CreatureFilePass oneReading;
  // And one reading of the clock settings (the 24-hour clock, the time zone) for their times.
  const LocalClockPass oneClock;
  // Rows whose ID no line of the creature file names. Only the first of them shows the box: a file
  // that is missing or names none of the reply's creatures would otherwise ask for one click per row,
  // with the window unable even to close until the last one.
  int unknownIds = 0;
  for (int match = 1; match <= count; ++match) {
    keepAnswering();
    ResultRow row;
    row.creatureId = records.subMatchText(match, CreatureId);
    const std::string_view expiration = records.subMatchView(match, ExpirationTime);
    // The row's item value is the form of its disappear time, which says in which zone its text was
    // written (app/radar/timeLeft.h reads it back).
    const auto form = static_cast<std::intptr_t>(expiryFormOf(expiration));
    std::optional<std::string> name = knownCreatureName(row.creatureId);
    if (!name && unknownIds++ == 0) {
      ResultRow shown = appendRowShowingTheBox(std::move(row), records, match, form);
      if (added) added->push_back(readingOfRow(std::move(shown), static_cast<ExpiryForm>(form)));
      continue;
    }
    // The usual row, or a later unknown one that shows its ID as its name: its cells in one insert.
    row.name = name ? std::move(*name) : row.creatureId;
    row.latitude = records.subMatchText(match, Latitude);
    row.longitude = records.subMatchText(match, Longitude);
    row.disappearTime = formatExpiryTime(expiration);
    if (added) added->push_back(readingOfRow(row, static_cast<ExpiryForm>(form)));
    const auto cells = cellsInColumnOrder(std::move(row));
    appendRowWithCells(ResultList, cells, form);
  }
  setControlText(StatusLabel, scanFinishedText(count) + unknownIdsText(unknownIds));
  return count;
}

}  // namespace

int fillResultRows(std::string_view reply, std::vector<ResultRowReading>* added) {
  // A reply whose rows the memory cannot hold gives no rows rather than an exception in a window
  // procedure: the list is emptied and the status line says that no creature was found.
  try {
    if (added) added->reserve(added->size() + 64);
    return fillRows(reply, added);
  } catch (const std::exception&) {
    if (added) std::vector<ResultRowReading>().swap(*added);
    try {
      deleteAllRows(ResultList);
      setControlText(StatusLabel, NoCreaturesText);
    } catch (const std::exception&) {
      // Not even that could be shown; the list and the status line stay as they are.
    }
    return 0;
  }
}

ReplyRecords readReplyRecords(std::string_view reply) {
  ReplyRecords read;
  RegexObject records;
  if (!findRecords(records, reply)) {
    read.readable = records.lastError().code == RegexErrorCode::RunFailed;
    return read;
  }
  const int count = records.matchCount();
  read.rows.reserve(static_cast<std::size_t>(count));
  SentMessageAnswerer keepAnswering;
  const CreatureFilePass oneReading;
  const LocalClockPass oneClock;
  for (int match = 1; match <= count; ++match) {
    keepAnswering();
    ResultRow row;
    row.creatureId = records.subMatchText(match, CreatureId);
    const std::string_view expiration = records.subMatchView(match, ExpirationTime);
    std::optional<std::string> name = knownCreatureName(row.creatureId);
    if (!name) read.unknown.push_back(read.rows.size());
    row.name = name ? std::move(*name) : row.creatureId;
    row.latitude = records.subMatchText(match, Latitude);
    row.longitude = records.subMatchText(match, Longitude);
    row.disappearTime = formatExpiryTime(expiration);
    read.rows.push_back(readingOfRow(std::move(row), expiryFormOf(expiration)));
  }
  return read;
}
