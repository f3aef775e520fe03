// AreaMerge: the rows of an area's points as one list, each creature once.
//
// Neighbouring points may report the same creature: a row is the same creature as an earlier one when
// its ID, both coordinates and its disappear time read the same (the cells' texts). The same ID at
// other coordinates, or with another disappear time, is another creature and is kept. Rows are kept in
// the order they come, point after point, so the merged list is in the order the points were scanned.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

#include "app/results/resultColumns.h"

class AreaMerge {
 public:
  // True when `row` names a creature not seen before in this area (it is remembered then).
  bool admit(const ResultRow& row);

  // The creatures admitted so far.
  std::size_t size() const { return seen_.size(); }

 private:
  std::unordered_set<std::string> seen_;
};
