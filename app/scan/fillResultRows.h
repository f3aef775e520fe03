// fillResultRows: the map-data reply to rows of the result list "超级列表框1".
#pragma once

#include <string_view>
#include <vector>

#include "app/results/resultRows.h"

// Appends one row per creature record of `reply` (ID, name, latitude, longitude, disappear time) to
// the result list, which the caller has emptied, and reports the count in the status line "标签1".
// Returns the number of rows added; 0 when the record pattern could not be run or nothing matched.
// With `added`, each row also goes there as it went into the list (its cells and the form of its
// disappear time), in list order; on a failure part way `added` is left empty.
int fillResultRows(std::string_view reply, std::vector<ResultRowReading>* added = nullptr);
