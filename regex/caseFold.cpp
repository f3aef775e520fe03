// Lookups over the generated case table. The tables are built once, on first use, from caseRuns:
// a canonical form per unit, and the classes of units that share a canonical form (most units are
// alone in theirs and are not stored).
#include <algorithm>
#include <vector>

#include "regex/caseTable.h"

namespace {

struct CaseTables {
  std::vector<char16_t> canonical;        // 65536 entries
  std::vector<char16_t> foldedUnits;      // units with equivalents, ascending
  std::vector<std::uint32_t> classStart;  // per folded unit: offset of its class in `members`
  std::vector<std::uint32_t> classSize;
  std::vector<char16_t> members;

  CaseTables() : canonical(0x10000) {
    for (std::uint32_t u = 0; u < 0x10000; ++u) canonical[u] = static_cast<char16_t>(u);
    for (std::size_t k = 0; k < caseRunCount; ++k) {
      for (std::uint32_t u = caseRuns[k].first; u <= caseRuns[k].last; ++u) {
        canonical[u] = static_cast<char16_t>(static_cast<std::int32_t>(u) + caseRuns[k].delta);
      }
    }
    // Group the units by canonical form; a form shared by two or more units makes one class.
    std::vector<std::vector<char16_t>> byForm(0x10000);
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
      if (canonical[u] != u) {
        byForm[canonical[u]].push_back(static_cast<char16_t>(u));
      }
    }
    std::vector<std::pair<char16_t, std::uint32_t>> unitToClass;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> classes;  // start, size
    for (std::uint32_t form = 0; form < 0x10000; ++form) {
      if (byForm[form].empty()) continue;
      std::vector<char16_t> group = byForm[form];
      // The form belongs to its own class only when it is its own canonical form.
      if (canonical[form] == form) group.push_back(static_cast<char16_t>(form));
      std::sort(group.begin(), group.end());
      if (group.size() < 2) continue;
      const auto start = static_cast<std::uint32_t>(members.size());
      members.insert(members.end(), group.begin(), group.end());
      for (char16_t u : group) unitToClass.emplace_back(u, static_cast<std::uint32_t>(classes.size()));
      classes.emplace_back(start, static_cast<std::uint32_t>(group.size()));
    }
    std::sort(unitToClass.begin(), unitToClass.end());
    for (const auto& [unit, cls] : unitToClass) {
      foldedUnits.push_back(unit);
      classStart.push_back(classes[cls].first);
      classSize.push_back(classes[cls].second);
    }
  }
};

const CaseTables& tables() {
  static const CaseTables instance;
  return instance;
}

}  // namespace

char16_t canonicalize(char16_t unit) { return tables().canonical[unit]; }

const char16_t* canonicalTable() { return tables().canonical.data(); }

std::span<const char16_t> caseEquivalents(char16_t unit) {
  const CaseTables& t = tables();
  const auto found = std::lower_bound(t.foldedUnits.begin(), t.foldedUnits.end(), unit);
  if (found == t.foldedUnits.end() || *found != unit) return {};
  const auto k = static_cast<std::size_t>(found - t.foldedUnits.begin());
  return {t.members.data() + t.classStart[k], t.classSize[k]};
}

std::span<const char16_t> unitsWithCaseEquivalents() { return tables().foldedUnits; }
