// The compiled form of a pattern: a flat list of instructions for the backtracking matcher, with the
// tables its instructions refer to and what the compiler worked out in advance (group and slot counts,
// the literal prefix and the set of units a match can start with).
//
// Opcodes are declared once, in REGEX_OPCODES, which makes the enum and the names of the dumper.
// Operands: `a` and `b`, their meaning given next to each opcode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "regex/alignedAllocator.h"
#include "regex/charSet.h"
#include "regex/regexSyntax.h"

#define REGEX_OPCODES(X)                                                         \
  X(Char)           /* a: the unit */                                            \
  X(Char2)          /* a, b: either unit (a letter and its other case) */        \
  X(Literal)        /* a: literal index; b: 1 to compare canonical forms */      \
  X(CharFold)       /* a: the canonical form the unit must have */               \
  X(Set)            /* a: set index */                                           \
  X(LineStart)      /* ^ without Multiline */                                    \
  X(LineEnd)        /* $ without Multiline */                                    \
  X(LineStartMulti) /* ^ with Multiline */                                       \
  X(LineEndMulti)   /* $ with Multiline */                                       \
  X(WordBoundary)                                                                \
  X(NotWordBoundary)                                                             \
  X(Split)       /* go on at the next instruction; on failure resume at a */     \
  X(SplitJump)   /* go on at a; on failure resume at the next instruction */     \
  X(Jump)        /* a: target */                                                 \
  X(Open)        /* a: group; notes where the group starts */                    \
  X(Close)       /* a: group; sets its capture */                                \
  X(Backref)     /* a: group */                                                  \
  X(BackrefFold) /* a: group; compared by canonical forms */                     \
  X(LookBegin)   /* a: the LookEnd instruction; b: 1 for a negative lookahead */ \
  X(LookEnd)                                                                     \
  X(LoopInit) /* a: loop index */                                                \
  X(LoopHead) /* a: loop index; decides between another iteration and exit */    \
  X(LoopBody) /* a: loop index; clears the body's groups, notes the start */     \
  X(LoopTail) /* a: loop index; the empty check, then back to LoopHead */        \
  X(Star)     /* a: star index; a quantified single unit or set */               \
  X(Match)

enum class Op : std::uint8_t {
#define REGEX_OPCODE_ENUM(name) name,
  REGEX_OPCODES(REGEX_OPCODE_ENUM)
#undef REGEX_OPCODE_ENUM
};

const char* opName(Op op);

struct Inst {
  Op op;
  std::int32_t a = 0;
  std::int32_t b = 0;
};

// The bound on the words of state (beside the place) that the matcher's memo key of one loop may hold:
// the counts of the loop and of those around it, and the captures that back-references read.
inline constexpr int kMaxMemoWords = 6;

// A literal's units as bytes for ASCII text: a unit matches when (byte | mask) == lower, mask being
// 0x20 for a letter under IgnoreCase and 0 otherwise.
struct LiteralBytes {
  std::string lower, mask;
};

// A general quantified atom: counted iterations with the captures of the body cleared before each,
// and the empty check once the minimum is reached.
struct Loop {
  int min = 0, max = kUnbounded;
  bool greedy = true;
  int bodyPc = 0, exitPc = 0;
  int firstGroup = 0, groupCount = 0;
  int countSlot = 0, startSlot = 0;
  int bodyMinLength = 0;  // the fewest units an iteration of the body takes
  // The fewest units the rest of the pattern takes after the loop's exit (to the pattern's end, or to
  // the end of the lookahead that the loop is in).
  int tailMinLength = 0;
  int parent = -1;  // the loop whose body this loop is in, or -1
  // Whether the matcher may note the places where this loop's head is known to fail (see
  // Backtracker::memoKey): the key of such a place holds the position, this loop's count, those of the
  // loops around it up to `memoParent`, and the captures that back-references read (the list
  // Program::memoSlots[memoSlotList]), in at most kMaxMemoWords words. Inside a lookahead the key holds
  // only the loops inside it and the captures that back-references inside it read: a failure there means
  // that the body cannot reach its end from that state, whatever lies around the lookahead.
  bool memo = false;
  int memoSlotList = 0;
  int memoParent = -1;  // the nearest loop around this one inside the same lookahead, or -1
  int countBits = 1;    // the bits of the count as the key holds it (up to the minimum, or the maximum)
  int memoWords = 0;    // the words of the key beside the place
  // Inside a lookahead, the place of its LookEnd when the matcher may also note the states of this loop's
  // head from which the lookahead's body reached its end, with the captures that the path from there set
  // (see Backtracker::noteLookSuccesses); a later entry of the lookahead that comes to such a state sets
  // them and goes to the end at once. -1 outside lookaheads, and where the path from a state could set a
  // capture from something the key does not hold: a group around this loop inside the lookahead that a
  // loop inside the lookahead repeats (its start could be that of any earlier iteration).
  int lookEnd = -1;
  // The capture groups around this loop inside its lookahead, opened before its head and closed after it:
  // their starts come from before the state, so a noted path gives them the start they have when it is used.
  std::vector<int> openGroups;
};

// A quantified atom that matches exactly one unit. The matcher runs it without a backtrack entry per
// unit; `follow`, when set, is a set that the unit after the run must belong to, so the matcher only
// stops where the rest of the pattern can start (a "." followed by "," scans for "," or a line end).
struct Star {
  int set = -1;
  bool dot = false;  // the set is "." (everything but the line terminators)
  int min = 0, max = kUnbounded;
  bool greedy = true;
  int follow = -1;  // set index, or -1 for no filter
  char16_t followUnits[2] = {0, 0};
  int followUnitCount = 0;  // 1 or 2 when the follow set is that small, else 0
  // Units that must come right after the run (canonical forms under IgnoreCase): the literal code that
  // follows the star with nothing but group marks in between. A place where they are missing is passed
  // over without running the rest of the pattern.
  std::u16string followLiteral;
  LiteralBytes followAscii;  // the same for byte text, empty when no ASCII text has it
  // For a "." with a small follow set: the units below 256 where a lazy run must stop and look (a
  // follow unit or a line terminator), for short scans without the set-up of a vector scan; else empty.
  std::vector<unsigned char> stopTable;
  // Neither a follow set nor a follow literal: a greedy run may stop anywhere, so it stops at its end.
  bool stopsAnywhere = false;
  // A greedy x? that stops anywhere and notes nothing in the memo: one unit or none, run on its own path.
  bool optionalUnit = false;
  // Whether the matcher may note, for a greedy run without a maximum, the places after it from which the rest of the
  // pattern is known to fail, so that giving units back passes over them at once. The key of such a
  // note holds the counts of the loops around the star up to the lookahead it is in (from `memoLoop`,
  // the innermost, outwards) and Program::memoSlots[memoSlotList], in `memoWords` words beside the place.
  bool memo = false;
  int memoSlotList = 0;
  int memoLoop = -1;
  int memoWords = 0;
};

// How the search finds the next place where a match may start, chosen once per compiled pattern for
// each kind of text (Program::unitStart, Program::byteStart), so that the search only follows it.
enum class StartScan : std::uint8_t {
  Everywhere,   // every place may start a match
  Nowhere,      // byte text: the prefix has a unit that no ASCII byte can match
  StartSet,     // the first unit of the start set (or the subject's end, with startAtEnd)
  PrefixUnits,  // UTF-16 text: a scan for the prefix's rarest unit (its forms, up to four), then the prefix
  PrefixBytes,  // byte text: that unit's forms as two bytes, sixteen bytes a step, then the prefix's byte form
  PrefixBlock,  // byte text of a chain: the rarest byte, then the prefix sixteen bytes at once (Chain::steps[0])
};

struct Program {
  std::vector<Inst> code;
  std::vector<CharSet> sets;  // final sets: case closure and negation applied
  std::vector<Loop> loops;
  std::vector<Star> stars;
  std::vector<std::u16string> literals;  // runs of units (canonical forms under IgnoreCase)
  // The same runs for ASCII text, where IgnoreCase only pairs the ASCII letters: a unit matches when
  // (byte | mask) == lower, mask being 0x20 for a letter under IgnoreCase and 0 otherwise. Empty for a
  // run with a unit that no ASCII byte can match.
  using AsciiLiteral = LiteralBytes;
  // Per chain literal, its ASCII form laid out for byte text: the first sixteen units as one vector
  // compare ((byte | mask) == lower under the bits of `keep`), the first unit as the scan target.
  // The vectors are aligned, so that the scans take them as operands straight from memory: on 32-bit x86,
  // with eight vector registers, they would otherwise be copied to aligned places on the stack first.
  struct ChainStep {
    alignas(16) unsigned char lower[16] = {};
    alignas(16) unsigned char mask[16] = {};
    unsigned keep = 0;
    unsigned char want = 0, fold = 0;
    // `want` and `fold` in every byte, and the same for the first literal's rarest byte: loaded as
    // vectors, not built from bytes on each call (which, on 32-bit x86, stalls on the store of the byte).
    alignas(16) unsigned char wants[16] = {};
    alignas(16) unsigned char folds[16] = {};
    alignas(16) unsigned char rareWants[16] = {};
    alignas(16) unsigned char rareFolds[16] = {};
    std::size_t n = 0;
    std::size_t literal = 0;  // its index in Chain::asciiLiterals, which has all n units
  };
  std::vector<AsciiLiteral> asciiLiterals;
  // A pattern that is a chain of literals joined by lazy dot runs, such as "a"(.*?)"b".*?"c": each run
  // can only end where the literal after it first stands (a later end would match nothing the first
  // one does not), so the matcher runs it with one forward scan per run and no backtracking. Empty
  // when the pattern has another shape.
  static constexpr std::size_t kMaxChainRuns = 32;  // longer chains take the instruction loop
  struct Chain {
    std::vector<std::u16string> literals;  // one more than there are runs; canonical forms under IgnoreCase
    std::vector<AsciiLiteral> asciiLiterals;
    // Per literal: the units its first unit can be (at most four); the scan for a run's end looks
    // for them and the line terminators.
    std::vector<std::u16string> firstUnits;
    std::vector<int> runGroups;                                 // per run, the capture group around it, or 0
    std::vector<ChainStep, AlignedAllocator<ChainStep>> steps;  // per literal
    std::size_t rareAt = 0;  // which unit of the first literal the byte search scans for: its rarest
  };
  Chain chain;
  int groupCount = 0;      // capture groups, without the whole match
  int slotCount = 0;       // captures (2 per group, group 0 included), group starts, loop registers
  int groupStartSlot = 0;  // first slot of the noted group starts
  bool ignoreCase = false;
  int minLength = 0;  // the fewest units a match takes (a bound, saturated at the largest int)
  // The slots whose values a back-reference can read: of each group it names, the capture and the noted
  // start. The memo key of a loop holds them, so that a state known to fail is one with the same text
  // for every back-reference still to run. List 0 for the whole pattern; list k (from 1) for the body of
  // the k-th lookahead (in the order of the pattern), with only the back-references inside it.
  std::vector<std::vector<int>> memoSlots;

  // Search aids: a match starts with `prefix` (canonical forms when ignoreCase), or at least with a
  // unit of `startSet` when startSet >= 0; `anchored`: a match can only start at position 0.
  std::u16string prefix;
  int prefixSkipPc = 0;              // where a run may begin once the prefix is known to match (past its code)
  std::vector<char16_t> prefixScan;  // the units that the prefix's scanned unit can be (at most four)
  std::size_t prefixScanAt = 0;      // which unit of the prefix is scanned for: the rarest one
  AsciiLiteral prefixAscii;          // the prefix for byte text; empty when no ASCII text has it
  int startSet = -1;
  bool startAtEnd = false;  // a match may also start at the subject's end (startSet may then be empty)
  bool anchored = false;
  StartScan unitStart = StartScan::Everywhere;  // for UTF-16 text
  StartScan byteStart = StartScan::Everywhere;  // for byte (ASCII) text
  // Sets of units (indices into `sets`) of which every match needs one at or after its start, in the
  // match itself or in a lookahead: a subject without such a unit there has no match. The sets of
  // optional parts, negative lookaheads and back-references never count; of an alternation, the union
  // of one set from each alternative. Rarest first.
  std::vector<int> requiredSets;
  std::size_t memoStride = 1;  // words of a memo key: the place and the most state words of a loop or star
};

// The byte form of a literal for ASCII subjects: its bytes with letters lowered under IgnoreCase, and
// a mask of the case bit to ignore. Empty when some unit (or its canonical form) is no ASCII byte, so
// the literal can never match an ASCII subject.
Program::AsciiLiteral asciiLiteralOf(const std::u16string& units, bool ignoreCase);

// Works out the search aids that the matcher reads from the compiled code: the prefix's scanned unit
// and byte form, the start scans, the stars' follow literals as bytes and their stop tables, the
// chain's byte steps, the memo key's width (searchAids.cpp). Once per compiled pattern.
void finishSearchAids(Program& program);

struct RegexFlags {
  bool ignoreCase = false;
  bool multiline = false;
};

// Parses and compiles `pattern`; false with `error` set when it is rejected.
bool compileRegex(std::u16string_view pattern, RegexFlags flags, Program& out, RegexError& error);

// A readable listing of the program, for debugging.
std::string dumpProgram(const Program& program);
