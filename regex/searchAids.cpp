// Search aids: what the matcher reads beside the compiled code to skip work, worked out once per
// compiled pattern from the program itself (the compiler has already found the prefix, the follow sets
// and literals of the stars, the chain's literals and the memo's key layout). Entry point:
// finishSearchAids.
#include <algorithm>
#include <cstring>

#include "regex/caseTable.h"
#include "regex/regexProgram.h"

namespace {

// How common a unit is in the texts the program searches (JSON and HTML): lower is rarer. The prefix
// search scans for its rarest unit, so that few places need a closer look.
int commonness(char16_t u) {
  if (u >= 0x80) return 1;
  static const char common[] = "\"\\:,. 0123456789{}[]<>=/;-_etaoinsrhldcumfpgwybvkxjqz";
  for (int k = 0; common[k] != 0; ++k) {
    if (common[k] == u || (u >= 'A' && u <= 'Z' && common[k] == u + 32)) return 100 - k;
  }
  return 2;
}

// The prefix's unit to scan for: the rarest one with at most four forms.
void prefixScan(Program& p) {
  const std::u16string& prefix = p.prefix;
  int best = 1000;
  for (std::size_t k = 0; k < prefix.size() && k < 32; ++k) {
    std::vector<char16_t> units;
    if (p.ignoreCase) {
      // Every unit whose canonical form is this (canonical) prefix unit.
      for (char16_t u : caseEquivalents(prefix[k])) {
        if (canonicalize(u) == prefix[k]) units.push_back(u);
      }
      if (units.empty()) units.push_back(prefix[k]);
    } else {
      units.push_back(prefix[k]);
    }
    const int score = commonness(prefix[k]) + 10 * static_cast<int>(units.size());
    if (units.size() <= 4 && score < best) {
      best = score;
      p.prefixScan = std::move(units);
      p.prefixScanAt = k;
    }
  }
  p.prefixAscii = asciiLiteralOf(prefix, p.ignoreCase);
}

void chainSteps(Program::Chain& chain) {
  for (std::size_t literal = 0; literal < chain.asciiLiterals.size(); ++literal) {
    const Program::AsciiLiteral& ascii = chain.asciiLiterals[literal];
    Program::ChainStep step;
    step.n = ascii.lower.size();
    step.literal = literal;
    for (std::size_t k = 0; k < step.n && k < 16; ++k) {
      step.lower[k] = static_cast<unsigned char>(ascii.lower[k]);
      step.mask[k] = static_cast<unsigned char>(ascii.mask[k]);
      step.keep |= 1u << k;
    }
    if (step.n > 0) {
      step.want = step.lower[0];
      step.fold = step.mask[0];
    }
    std::memset(step.wants, step.want, 16);
    std::memset(step.folds, step.fold, 16);
    chain.steps.push_back(step);
  }
  if (chain.literals.empty()) return;
  // The byte of the first literal that the search scans for: its rarest.
  const std::u16string& first = chain.literals[0];
  int rarest = 1000;
  for (std::size_t k = 0; k < first.size() && k < 32; ++k) {
    const int score = commonness(first[k]);
    if (score < rarest) {
      rarest = score;
      chain.rareAt = k;
    }
  }
  Program::ChainStep& lead = chain.steps[0];
  if (lead.n > chain.rareAt) {
    const Program::AsciiLiteral& ascii = chain.asciiLiterals[0];
    std::memset(lead.rareWants, static_cast<unsigned char>(ascii.lower[chain.rareAt]), 16);
    std::memset(lead.rareFolds, static_cast<unsigned char>(ascii.mask[chain.rareAt]), 16);
  }
}

void starAids(Program& p) {
  for (Star& star : p.stars) {
    star.followAscii = asciiLiteralOf(star.followLiteral, p.ignoreCase);
    star.stopsAnywhere = star.follow < 0 && star.followLiteral.empty();
    star.optionalUnit = star.stopsAnywhere && star.greedy && star.min == 0 && star.max == 1 && !star.memo;
    if (!star.dot || star.followUnitCount == 0) continue;
    star.stopTable.assign(256, 0);
    star.stopTable['\n'] = star.stopTable['\r'] = 1;
    for (int i = 0; i < star.followUnitCount; ++i) {
      if (star.followUnits[i] < 256) star.stopTable[star.followUnits[i]] = 1;
    }
  }
}

// The start scans: a prefix found by its rarest unit where it has one with few enough forms, else the
// start set. Byte text compares the prefix's byte form, which it cannot match when the form is empty;
// with a byte form, the scanned unit is ASCII and has at most two forms (no other unit folds to an
// ASCII letter), so the byte scan looks for two bytes.
void startScans(Program& p) {
  const StartScan unprefixed = p.startSet >= 0 ? StartScan::StartSet : StartScan::Everywhere;
  p.unitStart = p.byteStart = unprefixed;
  if (p.prefix.empty() || p.prefixScan.empty()) return;
  p.unitStart = StartScan::PrefixUnits;
  if (p.prefixAscii.lower.empty()) {
    p.byteStart = StartScan::Nowhere;
  } else if (!p.chain.steps.empty()) {
    p.byteStart = StartScan::PrefixBlock;  // the chain's first literal is the prefix
  } else if (p.prefixScan.size() <= 2 && p.prefixScan.back() < 0x80) {
    p.byteStart = StartScan::PrefixBytes;
  }
}

}  // namespace

Program::AsciiLiteral asciiLiteralOf(const std::u16string& units, bool ignoreCase) {
  Program::AsciiLiteral ascii;
  for (char16_t u : units) {
    if (u >= 0x80 || (ignoreCase && u >= u'a' && u <= u'z')) return {};
    const bool letter = ignoreCase && u >= u'A' && u <= u'Z';
    ascii.lower.push_back(static_cast<char>(letter ? u | 0x20 : u));
    ascii.mask.push_back(static_cast<char>(letter ? 0x20 : 0));
  }
  return ascii;
}

void finishSearchAids(Program& program) {
  prefixScan(program);
  chainSteps(program.chain);
  startScans(program);
  starAids(program);
  for (const Loop& loop : program.loops) {
    if (loop.memo) program.memoStride = std::max(program.memoStride, static_cast<std::size_t>(1 + loop.memoWords));
  }
  for (const Star& star : program.stars) {
    if (star.memo) program.memoStride = std::max(program.memoStride, static_cast<std::size_t>(1 + star.memoWords));
  }
}
