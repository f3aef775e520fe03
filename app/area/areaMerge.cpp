// The merge's memory: one key per creature, its four telling cells joined. The cells hold no zero byte
// (texts of the program never do), so a zero between them keeps two different rows apart.
#include "app/area/areaMerge.h"

bool AreaMerge::admit(const ResultRow& row) {
  std::string key;
  key.reserve(row.creatureId.size() + row.latitude.size() + row.longitude.size() + row.disappearTime.size() + 3);
  for (const std::string* cell : {&row.creatureId, &row.latitude, &row.longitude, &row.disappearTime}) {
    key += *cell;
    key += '\0';
  }
  return seen_.insert(std::move(key)).second;
}
