// Result rows from the map-data reply. The reply is read as plain text: the record pattern picks the
// four values of every record, and each match becomes one row whose name comes from the creature data
// file and whose disappear time from the expiration timestamp.
#include "app/fillResultRows.h"

#include <exception>
#include <optional>
#include <span>

#include "app/answerSentMessages.h"
#include "app/controls.h"
#include "app/creatureName.h"
#include "app/expiryTime.h"
#include "app/messageBox.h"
#include "app/scanTexts.h"
#include "listview/redrawSuspended.h"
#include "regex/RegexObject.h"
#include "time/localTime.h"

namespace {

constexpr unsigned IconError = 16;  // MB_ICONERROR, with the OK button

enum RecordGroup { ExpirationTime = 1, CreatureId = 2, Latitude = 3, Longitude = 4 };

int fillRows(std::string_view reply) {
  RegexObject records;
  records.setStepLimit(recordStepLimit(reply.size()));
  if (!records.create(RecordPattern, reply,
                      {.caseSensitive = false, .multiline = false, .global = true, .quotePlaceholder = true})) {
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
  for (int match = 1; match <= count; ++match) {
    keepAnswering();
    std::string id = records.subMatchText(match, CreatureId);
    if (std::optional<std::string> name = knownCreatureName(id)) {
      // The usual row: its cells in column order, in one insert.
      const std::string cells[] = {std::move(id), std::move(*name), records.subMatchText(match, Latitude),
                                   records.subMatchText(match, Longitude),
                                   formatExpiryTime(records.subMatchText(match, ExpirationTime))};
      appendRowWithCells(ResultList, cells);
      continue;
    }
    // An ID that no line names: its box stands in front of the list with the rows so far and this
    // row's ID, as when every cell was written one by one.
    const int row = appendRowWithCells(ResultList, std::span(&id, 1));
    std::string name;
    {
      const RedrawResumed shown(controlWindow(ResultList));
      name = lookupCreatureName(records.subMatchText(match, CreatureId));
    }
    setCellText(ResultList, row, 1, name);
    setCellText(ResultList, row, 2, records.subMatchText(match, Latitude));
    setCellText(ResultList, row, 3, records.subMatchText(match, Longitude));
    setCellText(ResultList, row, 4, formatExpiryTime(records.subMatchText(match, ExpirationTime)));
  }
  setControlText(StatusLabel, scanFinishedText(count));
  return count;
}

}  // namespace

int fillResultRows(std::string_view reply) {
  // A reply whose rows the memory cannot hold gives no rows rather than an exception in a window
  // procedure: the list is emptied and the status line says that no creature was found.
  try {
    return fillRows(reply);
  } catch (const std::exception&) {
    try {
      deleteAllRows(ResultList);
      setControlText(StatusLabel, NoCreaturesText);
    } catch (const std::exception&) {
      // Not even that could be shown; the list and the status line stay as they are.
    }
    return 0;
  }
}
