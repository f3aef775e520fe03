// probe commands for the column sort's readers: the date-time reader and the sort keys.
#include <string>

#include "listview/sortKeys.h"
#include "text/text.h"
#include "time/dateTimeReader.h"
#include "tools/probe/probe.h"

namespace {

int dateTimeCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return usageError("datetime TEXT");
  printNumber(readDateTime(args[0]));
  return 0;
}

int sortKeyCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) return usageError("sortkey KIND TEXT");
  print(makeSortKey(sortKindOrText(textToInteger(args[0])), args[1]));
  return 0;
}

}  // namespace

void addListviewCommands(std::vector<ProbeCommand>& commands) {
  commands.push_back({"datetime", "TEXT", dateTimeCommand});
  commands.push_back({"sortkey", "KIND TEXT", sortKeyCommand});
}
