// A saved row made from what the list holds for it: its five cells, the form its disappear time was
// written in and whether it is watched, with the facts worked out against the scan's centre and the
// moment of saving. Portable: the Windows side only reads the list.
#pragma once

#include <cstdint>
#include <vector>

#include "app/export/exportDocument.h"
#include "app/results/expiryTime.h"
#include "app/results/resultRows.h"

// `cells` in column order. The disappear moment is the cell's text read back in the zone of its form
// (+08:00 for the seconds form, the local zone for the script form), as the radar reads it.
ExportRow exportRowOf(std::array<std::string, ResultColumnCount> cells, ExpiryForm form, bool watched, GeoPoint centre,
                      std::int64_t nowSeconds);

// The moment `utcSeconds` in the local zone.
ZonedMoment localMoment(std::int64_t utcSeconds);

// The document of `rows` (0-based indexes into `reading`, in the order given; others are passed over)
// against `centre` at `nowSeconds`; with `watchedOnly`, only the watched ones among them. The scan's
// time goes into the heading when `scannedSeconds` is above 0. The cells are taken out of `reading`.
ExportDocument exportDocumentOf(ResultRows reading, const std::vector<int>& rows, bool watchedOnly, GeoPoint centre,
                                std::int64_t nowSeconds, std::int64_t scannedSeconds);
