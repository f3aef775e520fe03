// probe commands for the column sort's readers: the date-time reader and the sort keys.
#include <charconv>
#include <string>

#include "listview/sortKeys.h"
#include "text/text.h"
#include "time/dateTimeReader.h"
#include "tools/probe/probe.h"

namespace {

int dateTimeCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return usageError("datetime TEXT");
  // to_chars rather than printf, so that both builds print the same text.
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, readDateTime(args[0]), std::chars_format::general, 17);
  print(std::string(buffer, end.ptr));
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
