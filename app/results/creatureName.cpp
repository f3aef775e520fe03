// lookupCreatureName: the name from the first line of the creature data file whose ID field names the
// sought ID.
//
// A numeric ID names the line whose ID field holds the same number; otherwise the test is containment
// (an ID that is not a plain number, or a field that is not one), and the order of the lines decides
// between fields that contain the same ID. A file sorted by name, or with a line deleted, thus never
// gives one creature the name of another whose number contains its own.
//
// Every call gives what reading the file anew would give, but the file is read and parsed only when
// it has changed: its size and last-write time are compared with those of the last reading, and the
// parsed lines (CreatureIndex) are kept while they are the same. A scan of thousands of rows thus
// reads the file once, whatever its size, and looks at its stamp once (CreatureFilePass).
#include "app/results/creatureName.h"

#include <memory>

#include "app/results/creatureIdNumber.h"
#include "app/results/creatureIndex.h"
#include "app/ui/messageBox.h"
#include "app/ui/programFiles.h"
#include "text/dataFileText.h"
#include "text/gbk.h"
#include "text/passDepth.h"
#include "text/text.h"

namespace {
// The creature data file as read last (CreatureFileText: the index owns the text), and the stamp the
// file had just before that reading. Replaced when the file's stamp changes; released at exit.
std::unique_ptr<CreatureIndex> CreatureFileText;
FileStamp CreatureFileStamp;
// How many CreatureFilePass objects live, and whether the stamp has been looked at since the
// outermost one began.
PassDepth CreatureFilePasses;
bool StampSeenInPass = false;

constexpr std::string_view NoSuchCreatureMessage = "查询无此变量";
constexpr unsigned MessageStyleOk = 0;  // MB_OK
}  // namespace

std::string creatureFileText(std::string bytes) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[end]);
    if (byte == 0x00 || byte == 0x1A) break;
    if (gbkCharacterLength(bytes, end) == 2 && bytes[end + 1] != '\0') {
      end += 2;  // a lead byte takes the next byte with it, even a 0x1A
    } else {
      end += 1;
    }
  }
  bytes.resize(end);  // in place: a large file is not copied
  return bytes;
}

std::string creatureNameFromText(std::string_view fileText, std::string_view creatureId, bool& found) {
  found = false;
  const std::optional<std::string_view> idNumber = decimalDigitsOf(creatureId);
  for (const std::string& line : splitText(fileText, "\r\n")) {
    const std::vector<std::string> fields = splitText(line, "----");
    if (fields.empty()) continue;  // an empty line names nothing
    const std::optional<std::string_view> fieldNumber = idFieldNumber(fields[0]);
    if (idNumber && fieldNumber) {
      if (*idNumber != *fieldNumber) continue;
    } else if (findText(fields[0], creatureId) < 0) {
      continue;
    }
    found = true;
    return fields.size() > 1 ? fields[1] : std::string();
  }
  return {};
}

namespace {

// The index of the file as it is now: kept while the file's stamp stays, else read anew. A file that
// is not there is looked for again on every call.
CreatureIndex& currentCreatureFile() {
  if (CreatureFilePasses.inPass() && StampSeenInPass && CreatureFileText) return *CreatureFileText;
  StampSeenInPass = CreatureFilePasses.inPass();
  const FileStamp stamp = programFileStamp(CreatureFileName);
  if (!CreatureFileText || !stamp.exists || stamp != CreatureFileStamp) {
    CreatureFileText.reset();
    // Saved as GBK, or as UTF-8 or UTF-16 by today's editors: the lines are read as GBK text.
    CreatureFileText =
        std::make_unique<CreatureIndex>(creatureFileText(dataFileText(readProgramFile(CreatureFileName))));
    CreatureFileStamp = stamp;
  }
  return *CreatureFileText;
}

}  // namespace

std::optional<std::string> knownCreatureName(std::string_view creatureId) {
  bool found = false;
  const std::string_view name = currentCreatureFile().name(creatureId, found);
  if (!found) return std::nullopt;
  return std::string(name);
}

std::string lookupCreatureName(std::string_view creatureId) {
  if (std::optional<std::string> name = knownCreatureName(creatureId)) return std::move(*name);
  showMessage(NoSuchCreatureMessage, MessageStyleOk);
  return std::string(creatureId);
}

void releaseCreatureFileText() {
  CreatureFileText.reset();
  CreatureFileStamp = {};
  StampSeenInPass = false;
}

CreatureFilePass::CreatureFilePass() {
  if (CreatureFilePasses.begin()) StampSeenInPass = false;
}

CreatureFilePass::~CreatureFilePass() { CreatureFilePasses.end(); }
