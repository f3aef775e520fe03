// The reading of the result rows: the numbers, the moment and the watched mark made from the cells.
#include "app/results/resultRows.h"

#include <string>
#include <unordered_map>

#include "text/text.h"

ResultRowReading readingOfRow(ResultRow cells, ExpiryForm form) {
  ResultRowReading row;
  row.position = {textToNumber(cells.latitude), textToNumber(cells.longitude)};
  row.disappears = readDisappearMoment(cells.disappearTime, form);
  row.cells = std::move(cells);
  return row;
}

void markWatchedRows(std::span<ResultRowReading> rows, std::string_view watchText) {
  std::unordered_map<std::string, bool> watched;  // name -> whether the watch text holds it
  for (ResultRowReading& row : rows) {
    const auto [answer, firstTime] = watched.try_emplace(row.cells.name, false);
    if (firstTime) answer->second = findText(watchText, answer->first, 1, false) != -1;
    row.watched = answer->second;
  }
}
