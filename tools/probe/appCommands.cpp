// probe commands for the scanner application's routines that need no window.
#include <cstdio>

#include "app/results/creatureName.h"
#include "app/results/expiryTime.h"
#include "app/ui/programFiles.h"
#include "text/dataFileText.h"
#include "tools/probe/probe.h"

namespace {

int expiryCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return usageError("expiry VALUE");
  print(formatExpiryTime(args[0]));
  return 0;
}

// The lookup over a file given by path, read as the program reads its data file (GBK, or UTF-8 or
// UTF-16 made GBK); no box: an unknown ID prints the ID, says so on stderr and exits with 1.
int lookupCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) return usageError("lookup FILE ID");
  bool found = false;
  const std::string name = creatureNameFromText(creatureFileText(dataFileText(readFileAt(args[0]))), args[1], found);
  print(found ? name : args[1]);
  if (!found) std::fputs("probe: no line of the file holds that ID\n", stderr);
  return found ? 0 : 1;
}

}  // namespace

void addAppCommands(std::vector<ProbeCommand>& commands) {
  commands.push_back({"expiry", "VALUE", expiryCommand});
  commands.push_back({"lookup", "FILE ID", lookupCommand});
}
