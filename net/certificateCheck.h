// What a TLS handshake of our own with a server tells when WinHTTP failed to set up the secure channel
// without saying why (Wine's WinHTTP reports every refused certificate, and a handshake that the server
// leaves unfinished, as a failed secure channel): what is wrong with the server's certificate, or that
// the server stopped answering before the handshake was done, or closed the connection without answering.
//
// The handshake ends before anything is sent over the secure channel: the server learns no more than
// the refused request already told it (the host name), and no request is ever sent to it.
#pragma once

#include <cstdint>
#include <string>

struct ServerHandshake {
  // The server took the connection and the opening message, then fell silent (at once or part way
  // through its answer) until the time ran out: the handshake never completed.
  bool stalled = false;
  // The server closed the connection (or reset it) before a byte of its answer.
  bool closedUnanswered = false;
  // The CertificateProblem flags (net/requestFailureReason.h) of the certificate that the server
  // presents, checked as WinHTTP checks it (the system's chain, the SSL policy, the host name); 0 when
  // the certificate passes or could not be had.
  std::uint32_t certificateProblems = 0;
};

// Shakes hands with `hostName`:`port` as far as the server's certificate, within `milliseconds`.
ServerHandshake checkServerHandshake(const std::wstring& hostName, unsigned short port, unsigned long milliseconds);
