// A saved row's facts, with the radar's helpers for reading a disappear time back, the distance and
// the bearing, so that a file says what the radar and the info tip say.
#include "app/export/exportRow.h"

#include "app/radar/timeLeft.h"
#include "text/text.h"
#include "time/localTime.h"
#include "time/secondsForm.h"

namespace {

// The moment a script-form cell names: its calendar time in the local zone, with the offset in force
// at that moment itself, so that a time on the far side of a daylight-saving change from now is read
// in its own offset. The offset is found from a first guess and checked once at the guessed moment.
std::optional<ZonedMoment> localMomentOfCell(std::string_view disappearText) {
  const std::optional<std::int64_t> civil = secondsLeft(disappearText, 0, false, 0);
  if (!civil) return std::nullopt;
  const int guess = localOffsetMinutes(static_cast<double>(*civil) * 1000);
  const std::int64_t moment = *civil - std::int64_t{guess} * 60;
  const int offset = localOffsetMinutes(static_cast<double>(moment) * 1000);
  return ZonedMoment{*civil - std::int64_t{offset} * 60, offset};
}

}  // namespace

ExportRow exportRowOf(std::array<std::string, ResultColumnCount> cells, ExpiryForm form, bool watched, GeoPoint centre,
                      std::int64_t nowSeconds) {
  ExportRow row;
  row.cells = std::move(cells);
  row.watched = watched;
  row.position = {textToNumber(row.cells[columnOf(&ResultRow::latitude)]),
                  textToNumber(row.cells[columnOf(&ResultRow::longitude)])};
  const std::string& disappearText = row.cells[columnOf(&ResultRow::disappearTime)];
  if (form == ExpiryForm::Seconds) {
    // Written at +08:00, on the user's clock (whose 12-hour form the helper reads as the nearer half).
    if (const auto left = secondsLeftOfCell(disappearText, form, nowSeconds)) {
      row.disappears = ZonedMoment{nowSeconds + *left, SecondsFormOffsetMinutes};
    }
  } else {
    row.disappears = localMomentOfCell(disappearText);
  }
  row.timeLeft = timeLeftText(row.disappears ? std::optional<std::int64_t>(row.disappears->utcSeconds - nowSeconds)
                                             : std::nullopt);
  row.distanceMetres = distanceMetres(centre, row.position);
  row.bearingDegrees = bearingDegrees(centre, row.position);
  return row;
}

ZonedMoment localMoment(std::int64_t utcSeconds) {
  return {utcSeconds, localOffsetMinutes(static_cast<double>(utcSeconds) * 1000)};
}

ExportDocument exportDocumentOf(const ResultRows& reading, const std::vector<int>& rows, bool watchedOnly,
                                GeoPoint centre, std::int64_t nowSeconds, std::int64_t scannedSeconds) {
  ExportDocument document;
  document.centre = centre;
  document.savedAt = localMoment(nowSeconds);
  if (scannedSeconds > 0) document.scannedAt = localMoment(scannedSeconds);
  document.rows.reserve(rows.size());
  for (const int row : rows) {
    if (row < 0 || static_cast<std::size_t>(row) >= reading.rows.size()) continue;
    const ResultRowReading& read = reading.rows[static_cast<std::size_t>(row)];
    if (watchedOnly && !read.watched) continue;
    document.rows.push_back(
        exportRowOf(cellsInColumnOrder(ResultRow(read.cells)), read.disappears.form, read.watched, centre, nowSeconds));
  }
  return document;
}
