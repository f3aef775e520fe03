// The find of the result list (Ctrl+F, F3): which row the sought text names, and the next one from a
// given row on. A row is found by its creature ID, the whole cell (spaces around the sought text do
// not count), or by its name, any part of it, ASCII letters without regard to case.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The two cells a find looks at.
struct FindCells {
  std::string creatureId;
  std::string name;
};

bool rowIsFound(const FindCells& cells, std::string_view sought);

// The first row after `from` that is found, going on from the top after the last row and ending with
// `from` itself (so a single match is found again); -1 when none is, or when the sought text is blank.
// `from` -1 starts at the top. `cellsOf` reads a row's cells.
int nextFoundRow(int rowCount, int from, std::string_view sought, const std::function<FindCells(int)>& cellsOf);
