// lookupCreatureName: a creature ID from the map-data reply to its name, from "精灵数据.txt".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The creature data file, in the program's directory.
inline constexpr std::string_view CreatureFileName = "精灵数据.txt";

// The name of the first line of the creature data file whose ID field names `creatureId` (the same
// number when both are plain decimal numbers, else a field that contains the ID); the ID itself, after the box
// "查询无此变量", when no line does. The result is always that of reading the file anew (within a CreatureFilePass,
// that of reading it at the pass's first lookup); the file is read again only when its size or last-write time has
// changed.
std::string lookupCreatureName(std::string_view creatureId);

// The same lookup without the box: the name when a line matches, else nothing. (A caller that must
// prepare the screen before the box asks this first.)
std::optional<std::string> knownCreatureName(std::string_view creatureId);

// The file's text (its bytes made GBK by dataFileText) as the lookup reads it: up to the first NUL
// byte, or up to the first 0x1A byte that is not the second byte of a double-byte character.
std::string creatureFileText(std::string bytes);

// The lookup over a file text already read: lines at "\r\n", fields at "----", the first line whose
// field 1 names `creatureId` (see creatureIdNumber.h) gives its field 2 (empty when the line has none) and sets
// `found`. Empty lines never match. No box is shown here.
std::string creatureNameFromText(std::string_view fileText, std::string_view creatureId, bool& found);

// Drops the text of the file read last (the program does this at exit).
void releaseCreatureFileText();

// One pass of lookups over one reading of the creature data file. While a pass lives, only its first
// lookup looks at the file's stamp (some 7 microseconds a look under Wine, as much as the rest of a
// row); the others use what that lookup found. The rows of one scan thus see one state of the file,
// and a change made to it while they are filled is seen from the next pass on. Passes may nest: the
// outermost one counts.
class CreatureFilePass {
 public:
  CreatureFilePass();
  ~CreatureFilePass();
  CreatureFilePass(const CreatureFilePass&) = delete;
  CreatureFilePass& operator=(const CreatureFilePass&) = delete;
};
