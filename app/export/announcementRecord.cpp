// The record of announcements and the texts of its rows.
#include "app/export/announcementRecord.h"

#include <cstdio>

#include "app/export/exportRow.h"
#include "time/civilTime.h"

AnnouncementRecord::AnnouncementRecord(std::size_t limit) : limit_(limit) {}

void AnnouncementRecord::add(const std::vector<AnnouncementEntry>& announced) {
  entries_.insert(entries_.begin(), announced.begin(), announced.end());
  if (entries_.size() > limit_) entries_.resize(limit_);
}

std::array<std::string, RecordColumnCount> recordRowTexts(const AnnouncementEntry& entry, std::int64_t nowSeconds) {
  const ZonedMoment seen = localMoment(entry.firstSeenSeconds);
  const CivilTime time = civilTimeFromSeconds(seen.utcSeconds + std::int64_t{seen.offsetMinutes} * 60);
  char seenText[40];
  std::snprintf(seenText, sizeof seenText, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(time.year),
                time.month, time.day, time.hour, time.minute, time.second);
  const ExportRow row = exportRowOf(entry.cells, entry.form, true, {}, nowSeconds);
  return {seenText,
          entry.cells[columnOf(&ResultRow::name)],
          entry.cells[columnOf(&ResultRow::latitude)],
          entry.cells[columnOf(&ResultRow::longitude)],
          entry.cells[columnOf(&ResultRow::disappearTime)],
          row.timeLeft};
}

ExportDocument recordDocument(const AnnouncementRecord& record, GeoPoint centre, std::int64_t nowSeconds) {
  ExportDocument document;
  document.centre = centre;
  document.savedAt = localMoment(nowSeconds);
  for (const AnnouncementEntry& entry : record.entries()) {
    document.rows.push_back(exportRowOf(entry.cells, entry.form, true, centre, nowSeconds));
  }
  return document;
}
