// The record of what watch mode announced in this run: one entry per creature a balloon named, newest
// first, with the moment it was first announced and its cells as the list showed them. At most
// SeenCreatureLimit entries, as many as watch mode remembers; the oldest make room. Portable: the
// window that shows it (app/export/announcementWindow.h) reads it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/export/exportDocument.h"
#include "app/results/expiryTime.h"

struct AnnouncementEntry {
  std::int64_t firstSeenSeconds = 0;                 // since 1970 UTC
  std::array<std::string, ResultColumnCount> cells;  // GBK, in the list's column order
  ExpiryForm form = ExpiryForm::Script;              // how its disappear time was written
};

// The columns of the record window, left to right.
inline constexpr int RecordColumnCount = 6;
struct RecordColumn {
  const char* title;
  int width;  // pixels at 96 DPI
};
inline constexpr RecordColumn RecordColumns[RecordColumnCount] = {
    {"首次发现", 130}, {"精灵名字", 90}, {"纬度", 90}, {"精度", 90}, {"消失时间", 130}, {"剩余时间", 100},
};

class AnnouncementRecord {
 public:
  explicit AnnouncementRecord(std::size_t limit);

  // The creatures one balloon named, in the balloon's order: they go in front of the older ones, in
  // that order.
  void add(const std::vector<AnnouncementEntry>& announced);

  const std::deque<AnnouncementEntry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::size_t limit_;
  std::deque<AnnouncementEntry> entries_;
};

// The texts of an entry's row at `nowSeconds`: the first announcement as local "yyyy-MM-dd HH:mm:ss",
// the name, the coordinates and the disappear time as the list showed them, and the time left
// ("还剩 …", "已消失" once gone, empty without a time).
std::array<std::string, RecordColumnCount> recordRowTexts(const AnnouncementEntry& entry, std::int64_t nowSeconds);

// The record as a document to save, newest first, against `centre`; every row is watched.
ExportDocument recordDocument(const AnnouncementRecord& record, GeoPoint centre, std::int64_t nowSeconds);
