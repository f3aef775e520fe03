// Where an area's merged rows take the user's kept sort, once the list has one to keep: the rows are
// in the order the points were scanned, and this is the one place that would put them in another.
#pragma once

#include <vector>

#include "app/results/resultRows.h"

// Sorts the list's rows, and `rows` (the same rows, in the list's order) with them, by the sort the
// user keeps across scans; as long as there is no such choice, the scanned order stays. True when the
// rows are in another order now (what was made of their order before must be made again).
bool sortMergedRows(std::vector<ResultRowReading>& rows);
