// The local test servers started for this test run (tools/testserver), found through the file that
// names their ports.
#pragma once

#include <string>
#include <string_view>

// The port of the listener `name` ("http", "https", "untrusted", "stranger", "expired", "otherhost", "silent",
// "stalled", "hangup", "rawtls", "refused", "proxy", "authproxy").
int serverPort(std::string_view name);

// "http://localhost:PORT" + path for "http", "https://localhost:PORT" + path for the TLS listeners.
std::string serverUrl(std::string_view name, std::string_view path);

// "https://localhost:PORT" + path for any listener: for one that speaks no TLS ("silent"), a request
// whose handshake goes unanswered.
std::string secureServerUrl(std::string_view name, std::string_view path);
