// The map-data host setting: built-in value, overridden from the environment at start-up.
#include "app/scan/mapDataHost.h"

#include <cstdlib>

#ifndef VANTELO_MAP_DATA_HOST_DEFAULT
#define VANTELO_MAP_DATA_HOST_DEFAULT "localhost:8443"
#endif

namespace {
std::string MapDataHost = VANTELO_MAP_DATA_HOST_DEFAULT;
}

const std::string& mapDataHost() { return MapDataHost; }

std::string_view builtInMapDataHost() { return VANTELO_MAP_DATA_HOST_DEFAULT; }

void loadMapDataHost() {
  // A host name is ASCII, so the C library's view of the environment is good enough here.
  const char* fromEnvironment = std::getenv("VANTELO_MAP_DATA_HOST");
  MapDataHost = (fromEnvironment && *fromEnvironment) ? std::string(fromEnvironment)
                                                      : std::string(builtInMapDataHost());
}

void setMapDataHost(std::string_view host) { MapDataHost = std::string(host); }
