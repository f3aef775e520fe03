// The search for the places where a match may start, which both engines ask before an attempt: it
// follows the program's start scan for the kind of text (StartScan, chosen when the pattern was
// compiled) and bounds the starts by the units every match needs. Entry point: StartSearch::next.
#pragma once

#include <cstddef>

#include "regex/regexProgram.h"

template <class Unit>
class StartSearch {
 public:
  explicit StartSearch(const Program& program);

  void startSubject(const Unit* text, std::size_t length);
  // The first place at or after `from` where a match may start; length + 1 when there is none.
  std::size_t next(std::size_t from) const;
  // Whether the places that `next` gives are known to begin with the program's prefix.
  bool prefixKnown() const { return prefixKnown_; }
  // The largest start from which a match can still have a unit of every required set (see
  // Program::requiredSets), -1 when the subject lacks one: the subject's length when there are none.
  // Worked out once per subject, when first asked.
  int requiredLimit();

 private:
  // The prefix scan: `scan` finds the next place of the prefix's scanned unit, prefixAt tells whether
  // the prefix stands there.
  template <class Scan>
  std::size_t nextPrefix(std::size_t from, Scan scan) const;
  bool prefixAt(std::size_t at) const;
  std::size_t nextInStartSet(std::size_t from) const;

  const Program& program_;
  const StartScan kind_;
  const bool prefixKnown_;
  const char16_t* fold_;  // canonical forms of all units
  const Unit* text_ = nullptr;
  std::size_t length_ = 0;
  int requiredLimit_ = 0;
  bool requiredKnown_ = false;
};
