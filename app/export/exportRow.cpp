// A saved row's facts, with the radar's helpers for reading a disappear time back, the distance and
// the bearing, so that a file says what the radar and the info tip say.
#include "app/export/exportRow.h"

#include "app/radar/timeLeft.h"
#include "text/text.h"
#include "time/localTime.h"
#include "time/secondsForm.h"

namespace {

// The moment a script-form cell names, read as `oleDate`: its calendar time in the local zone, with the
// offset in force at that moment itself, so that a time on the far side of a daylight-saving change
// from now is read in its own offset. The offset is found from a first guess and checked once at the
// guessed moment.
std::optional<ZonedMoment> localMomentOfReading(double oleDate) {
  const std::optional<std::int64_t> civil = secondsLeftOfReading(oleDate, 0, false, 0);
  if (!civil) return std::nullopt;
  const int guess = localOffsetMinutes(static_cast<double>(*civil) * 1000);
  const std::int64_t moment = *civil - std::int64_t{guess} * 60;
  const int offset = localOffsetMinutes(static_cast<double>(moment) * 1000);
  return ZonedMoment{*civil - std::int64_t{offset} * 60, offset};
}

// The row's facts from its cells and what was read of them: the coordinates as numbers and the
// disappear-time cell as a moment (none for an empty cell).
ExportRow exportRowOfReading(std::array<std::string, ResultColumnCount> cells, GeoPoint position,
                             const DisappearMoment& disappears, bool watched, GeoPoint centre,
                             std::int64_t nowSeconds) {
  ExportRow row;
  row.cells = std::move(cells);
  row.watched = watched;
  row.position = position;
  if (disappears.form == ExpiryForm::Seconds) {
    // Written at +08:00, on the user's clock (whose 12-hour form the helper reads as the nearer half).
    if (const auto left = secondsLeftOfMoment(disappears, nowSeconds)) {
      row.disappears = ZonedMoment{nowSeconds + *left, SecondsFormOffsetMinutes};
    }
  } else {
    row.disappears = localMomentOfReading(disappears.reading);
  }
  row.timeLeft = timeLeftText(row.disappears ? std::optional<std::int64_t>(row.disappears->utcSeconds - nowSeconds)
                                             : std::nullopt);
  row.distanceMetres = distanceMetres(centre, row.position);
  row.bearingDegrees = bearingDegrees(centre, row.position);
  return row;
}

// What the disappear-time cell `text` made in `form` names; nothing for an empty cell.
DisappearMoment momentOfCell(std::string_view text, ExpiryForm form) {
  return text.empty() ? DisappearMoment{EarliestDateTime, form} : readDisappearMoment(text, form);
}

}  // namespace

ExportRow exportRowOf(std::array<std::string, ResultColumnCount> cells, ExpiryForm form, bool watched, GeoPoint centre,
                      std::int64_t nowSeconds) {
  const GeoPoint position{textToNumber(cells[columnOf(&ResultRow::latitude)]),
                          textToNumber(cells[columnOf(&ResultRow::longitude)])};
  const DisappearMoment disappears = momentOfCell(cells[columnOf(&ResultRow::disappearTime)], form);
  return exportRowOfReading(std::move(cells), position, disappears, watched, centre, nowSeconds);
}

ZonedMoment localMoment(std::int64_t utcSeconds) {
  return {utcSeconds, localOffsetMinutes(static_cast<double>(utcSeconds) * 1000)};
}

ExportDocument exportDocumentOf(ResultRows reading, const std::vector<int>& rows, bool watchedOnly, GeoPoint centre,
                                std::int64_t nowSeconds, std::int64_t scannedSeconds) {
  ExportDocument document;
  document.centre = centre;
  document.savedAt = localMoment(nowSeconds);
  if (scannedSeconds > 0) document.scannedAt = localMoment(scannedSeconds);
  document.rows.reserve(rows.size());
  std::vector<int> mentions(reading.rows.size(), 0);
  for (const int row : rows) {
    if (row >= 0 && static_cast<std::size_t>(row) < reading.rows.size()) ++mentions[static_cast<std::size_t>(row)];
  }
  for (const int row : rows) {
    if (row < 0 || static_cast<std::size_t>(row) >= reading.rows.size()) continue;
    ResultRowReading& read = reading.rows[static_cast<std::size_t>(row)];
    if (watchedOnly && !read.watched) continue;
    // The reading holds the numbers and the moment of the cells already: they are not read again.
    const DisappearMoment disappears =
        read.cells.disappearTime.empty() ? DisappearMoment{EarliestDateTime, read.disappears.form} : read.disappears;
    // The cells move into the document at a row's last mention (a row may be asked for twice).
    ResultRow cells = --mentions[static_cast<std::size_t>(row)] == 0 ? std::move(read.cells) : read.cells;
    document.rows.push_back(exportRowOfReading(cellsInColumnOrder(std::move(cells)), read.position, disappears,
                                               read.watched, centre, nowSeconds));
  }
  return document;
}
