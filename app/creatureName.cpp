// lookupCreatureName: reads the creature data file from the program's directory on every call and
// takes the name from the first line whose ID field contains the sought ID.
//
// The test is containment, not equality, so the order of the lines decides between IDs that contain
// one another; with ascending numeric IDs every ID finds its own line first.
#include "app/creatureName.h"

#include "app/messageBox.h"
#include "app/programFiles.h"
#include "text/gbk.h"
#include "text/text.h"

namespace {
// The text of the creature data file read last. Replaced by every lookup and never used without being
// read again first; released at exit.
std::string CreatureFileText;

constexpr std::string_view CreatureFileName = "精灵数据.txt";
constexpr std::string_view NoSuchCreatureMessage = "查询无此变量";
constexpr unsigned MessageStyleOk = 0;  // MB_OK
}  // namespace

std::string creatureFileText(std::string_view bytes) {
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
  return std::string(bytes.substr(0, end));
}

std::string creatureNameFromText(std::string_view fileText, std::string_view creatureId, bool& found) {
  found = false;
  for (const std::string& line : splitText(fileText, "\r\n")) {
    const std::vector<std::string> fields = splitText(line, "----");
    if (fields.empty()) continue;  // an empty line names nothing
    if (findText(fields[0], creatureId) < 0) continue;
    found = true;
    return fields.size() > 1 ? fields[1] : std::string();
  }
  return {};
}

std::string lookupCreatureName(std::string_view creatureId) {
  CreatureFileText = creatureFileText(readProgramFile(CreatureFileName));
  bool found = false;
  std::string name = creatureNameFromText(CreatureFileText, creatureId, found);
  if (found) return name;
  showMessage(NoSuchCreatureMessage, MessageStyleOk);
  return std::string(creatureId);
}

void releaseCreatureFileText() { std::string().swap(CreatureFileText); }
