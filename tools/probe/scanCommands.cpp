// probe commands for the scan's portable pieces.
#include "app/scan/mapDataHost.h"
#include "app/scan/mapDataUrl.h"
#include "tools/probe/probe.h"

namespace {

int mapDataUrlCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) return usageError("mapDataUrl LATITUDE LONGITUDE");
  // The host is loaded before mapDataHost() is read. Both coordinates are passed on as typed; no
  // check is made here that they are numbers.
  loadMapDataHost();
  print(mapDataUrl(mapDataHost(), args[0], args[1]));
  return 0;
}

}  // namespace

void addScanCommands(std::vector<ProbeCommand>& commands) {
  commands.push_back({"mapDataUrl", "LATITUDE LONGITUDE", mapDataUrlCommand});
}
