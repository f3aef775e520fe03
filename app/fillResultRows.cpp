// Result rows from the map-data reply. The reply is read as plain text: the record pattern picks the
// four values of every record, and each match becomes one row whose name comes from the creature data
// file and whose disappear time from the expiration timestamp.
#include "app/fillResultRows.h"

#include "app/answerSentMessages.h"
#include "app/controls.h"
#include "app/creatureName.h"
#include "app/expiryTime.h"
#include "app/messageBox.h"
#include "app/scanTexts.h"
#include "listview/redrawSuspended.h"
#include "regex/RegexObject.h"

namespace {

constexpr unsigned IconError = 16;  // MB_ICONERROR, with the OK button

enum RecordGroup { ExpirationTime = 1, CreatureId = 2, Latitude = 3, Longitude = 4 };

}  // namespace

int fillResultRows(std::string_view reply) {
  RegexObject records;
  if (!records.create(RecordPattern, reply,
                      {.caseSensitive = false, .multiline = false, .global = true, .quotePlaceholder = true})) {
    showMessage(RecordPatternFailedText, IconError);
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
  for (int match = 1; match <= count; ++match) {
    keepAnswering();
    // The cells in column order; the name lookup may show its box before the row goes in, which no
    // one can tell while the list is not redrawn.
    const std::string cells[] = {
        records.subMatchText(match, CreatureId),
        lookupCreatureName(records.subMatchText(match, CreatureId)),
        records.subMatchText(match, Latitude),
        records.subMatchText(match, Longitude),
        formatExpiryTime(records.subMatchText(match, ExpirationTime)),
    };
    appendRowWithCells(ResultList, cells);
  }
  setControlText(StatusLabel, scanFinishedText(count));
  return count;
}
