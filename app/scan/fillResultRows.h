// fillResultRows: the map-data reply to rows of the result list "超级列表框1".
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/results/resultRows.h"

// Appends one row per creature record of `reply` (ID, name, latitude, longitude, disappear time) to
// the result list, which the caller has emptied, and reports the count in the status line "标签1".
// Returns the number of rows added; 0 when the record pattern could not be run or nothing matched.
// With `added`, each row also goes there as it went into the list (its cells and the form of its
// disappear time), in list order; on a failure part way `added` is left empty.
int fillResultRows(std::string_view reply, std::vector<ResultRowReading>* added = nullptr);

// The records of `reply` as rows, for a scan that puts them in the list itself (the area scan, which
// leaves out the creatures it has already): each row's cells as the fill writes them and the form of
// its disappear time, in reply order. A name the creature data file does not have is the ID itself,
// as the lookup gives it, without the lookup's box: `unknown` holds the indexes of those rows, so that
// the caller shows the box once, for the first of them. `readable` is false when the record pattern
// could not be made (its box is the caller's to show); a run that failed gives no rows.
struct ReplyRecords {
  bool readable = true;
  std::vector<ResultRowReading> rows;
  std::vector<std::size_t> unknown;
};
ReplyRecords readReplyRecords(std::string_view reply);
