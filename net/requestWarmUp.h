// prepareWebRequests: the first request of a session made to cost what a later one costs.
//
// The first HTTPS request of a process pays for much more than its own work: loading WinHTTP and the
// libraries under it, setting up the TLS stack (under Wine, loading and initialising its TLS library)
// and reading the system's trusted roots for the certificate check, setting up name resolution; some
// 0.4 to 0.7 seconds, against a few milliseconds for the next request. Start-up has a background thread
// do all that ahead of the first click. It sends nothing: no connection is opened, the one name it
// resolves is "localhost", the first handshake message it makes goes nowhere, and it shows nothing;
// when it fails, the first request simply does the work itself, as before.
#pragma once

// Starts the background preparation and returns at once. Called once, at start-up.
void prepareWebRequests();

// The same work, done on the calling thread (the background thread's body; tests call it directly).
void prepareWebRequestsNow();
