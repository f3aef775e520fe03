// mapDataHost: the host (and port) of the map-data web service, the program's one setting.
//
// Its value is fixed when the program is built (the CMake cache variable VANTELO_MAP_DATA_HOST, by
// default "localhost:8443", the address of the bundled simulator); the environment variable
// VANTELO_MAP_DATA_HOST, when set and not empty, replaces it at start-up.
#pragma once

#include <string>
#include <string_view>

// The host that the scan asks.
const std::string& mapDataHost();

// Reads the environment once at start-up: VANTELO_MAP_DATA_HOST when set and not empty, else the
// built-in value.
void loadMapDataHost();

// The built-in value, as the build set it.
std::string_view builtInMapDataHost();

// Replaces the host, for tests that start their own server.
void setMapDataHost(std::string_view host);
