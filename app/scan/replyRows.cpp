// The records of a map-data reply as rows: the record pattern's four groups, the name lookup and the
// disappear-time text, one row a match.
#include "app/scan/replyRows.h"

#include <exception>
#include <optional>

#include "app/results/creatureName.h"
#include "app/scan/scanTexts.h"
#include "regex/RegexObject.h"
#include "time/localTime.h"

namespace {

enum RecordGroup { ExpirationTime = 1, CreatureId = 2, Latitude = 3, Longitude = 4 };

}  // namespace

RecordsRead readRecords(RegexObject& records, std::string_view reply) {
  records.setStepLimit(recordStepLimit(reply.size()));
  if (records.create(RecordPattern, reply,
                     {.caseSensitive = false,
                      .multiline = false,
                      .global = true,
                      .quotePlaceholder = true,
                      .borrowSubject = true})) {
    return RecordsRead::Read;
  }
  // A run that failed (its memory ran out, or it passed its step bound over a hostile reply) is no
  // fault of the pattern.
  return records.lastError().code == RegexErrorCode::RunFailed ? RecordsRead::RunFailed : RecordsRead::PatternFailed;
}

RecordRow recordRow(const RegexObject& records, int match) {
  RecordRow row;
  row.cells.creatureId = records.subMatchText(match, CreatureId);
  row.cells.latitude = records.subMatchText(match, Latitude);
  row.cells.longitude = records.subMatchText(match, Longitude);
  const std::string_view expiration = records.subMatchView(match, ExpirationTime);
  // The form says in which zone the text was written (app/radar/timeLeft.h reads it back).
  row.form = expiryFormOf(expiration);
  row.cells.disappearTime = formatExpiryTime(expiration);
  return row;
}

std::vector<ResultRowReading> replyRows(std::string_view reply, RecordsRead& read) {
  std::vector<ResultRowReading> rows;
  try {
    RegexObject records;
    read = readRecords(records, reply);
    if (read != RecordsRead::Read) return rows;
    const int count = records.matchCount();
    rows.reserve(static_cast<std::size_t>(count));
    // One state of the creature data file and one reading of the clock settings for all rows, as the
    // fill has.
    const CreatureFilePass oneReading;
    const LocalClockPass oneClock;
    for (int match = 1; match <= count; ++match) {
      RecordRow row = recordRow(records, match);
      std::optional<std::string> name = knownCreatureName(row.cells.creatureId);
      row.cells.name = name ? std::move(*name) : row.cells.creatureId;
      rows.push_back(readingOfRow(std::move(row.cells), row.form));
    }
  } catch (const std::exception&) {
    std::vector<ResultRowReading>().swap(rows);
  }
  return rows;
}
