// The map-data reply read for its rows without the list: the record pattern picks the records, and
// each becomes the row the scan's fill would put in the list (app/scan/fillResultRows.h), with the same
// cells, the same name lookup and the same disappear-time text. The fill reads the records through
// the same two steps, so that the list and a reading made here (the command line's scan) cannot part.
#pragma once

#include <string_view>
#include <vector>

#include "app/results/expiryTime.h"
#include "app/results/resultRows.h"

class RegexObject;

// How the record pattern went over a reply.
enum class RecordsRead {
  Read,           // a list of matches, an empty one included
  RunFailed,      // the run failed (memory, or its step bound over a hostile reply): no rows, as an empty reply
  PatternFailed,  // the pattern could not be used: the scan says so in a box
};

// Runs the record pattern over `reply` in `records`, which reads the reply where it stands: the reply
// must outlive every reading of `records`.
RecordsRead readRecords(RegexObject& records, std::string_view reply);

// The row that match `match` (from 1) of `records` gives, its name cell still empty, and the form of
// its disappear time.
struct RecordRow {
  ResultRow cells;
  ExpiryForm form = ExpiryForm::Script;
};
RecordRow recordRow(const RegexObject& records, int match);

// The rows of `reply` in reply order, each with the name the creature data file gives its ID (the ID
// itself when no line names it), not marked as watched. `read` says how the pattern went; no rows
// unless Read. A reply whose rows the memory cannot hold gives no rows, as the fill does.
std::vector<ResultRowReading> replyRows(std::string_view reply, RecordsRead& read);
