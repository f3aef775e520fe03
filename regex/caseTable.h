// The IgnoreCase data: canonical (upper-case) forms of UTF-16 units, generated from Unicode data by
// tools/regex/makeCaseTable.py into caseTable.cpp, and the lookups built on it.
//
// `canonicalize` is ECMAScript's Canonicalize without the unicode flag: the upper case of a unit when
// that is one BMP character, except that a non-ASCII unit never becomes an ASCII one; otherwise the
// unit itself. Two units match under IgnoreCase when their canonical forms are equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct CaseRun {
  char16_t first;
  char16_t last;
  std::int32_t delta;  // canonical form = unit + delta, for every unit from first to last
};

extern const CaseRun caseRuns[];
extern const std::size_t caseRunCount;

// The canonical form of `unit`, from a table of all 65536 units built on first use.
char16_t canonicalize(char16_t unit);
// That table itself, for the matcher's inner loops.
const char16_t* canonicalTable();

// Every unit whose canonical form equals that of `unit`, `unit` included, in ascending order; an empty
// span when `unit` is alone in its class.
std::span<const char16_t> caseEquivalents(char16_t unit);

// The units that have at least one case equivalent other than themselves, in ascending order.
std::span<const char16_t> unitsWithCaseEquivalents();
