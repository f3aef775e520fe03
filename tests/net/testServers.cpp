// Reads VANTELO_TESTSERVER/servers.txt once.
#include "testServers.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

// Finds a local test server's port by name and builds its URL. The table is filled on the first
// lookup and kept for the whole run, so the file must be complete by then. A missing variable or
// file leaves it empty, which shows up as the exception from serverPort.
const std::map<std::string, int>& ports() {
  static const std::map<std::string, int> table = [] {
    std::map<std::string, int> read;
    const char* state = std::getenv("VANTELO_TESTSERVER");
    if (!state) return read;
    FILE* file = std::fopen((std::string(state) + "/servers.txt").c_str(), "r");
    if (!file) return read;
    // Holds the 31 characters the read format allows plus the closing zero; change both together.
    char name[32];
    int port = 0;
    while (std::fscanf(file, "%31s %d", name, &port) == 2) read[name] = port;
    std::fclose(file);
    return read;
  }();
  return table;
}

}  // namespace

int serverPort(std::string_view name) {
  const auto found = ports().find(std::string(name));
  if (found == ports().end()) throw std::runtime_error("no test server " + std::string(name));
  return found->second;
}

std::string serverUrl(std::string_view name, std::string_view path) {
  const bool tls = name == "https" || name == "revocable" || name == "untrusted" || name == "stranger" ||
                   name == "expired" || name == "otherhost" || name == "stalled" || name == "rawtls";
  return tls ? secureServerUrl(name, path) : "http://localhost:" + std::to_string(serverPort(name)) + std::string(path);
}

std::string secureServerUrl(std::string_view name, std::string_view path) {
  return "https://localhost:" + std::to_string(serverPort(name)) + std::string(path);
}
