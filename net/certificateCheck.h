// What is wrong with a server's certificate, found by a TLS handshake of our own when WinHTTP refused
// the certificate without saying why (Wine's WinHTTP reports every refused certificate as a failed
// secure channel).
//
// The handshake ends before anything is sent over the secure channel: the server learns no more than
// the refused request already told it (the host name), and no request is ever sent to it.
#pragma once

#include <cstdint>
#include <string>

// The CertificateProblem flags (net/requestFailureReason.h) of the certificate that `hostName`:`port`
// presents, checked as WinHTTP checks it (the system's chain, the SSL policy, the host name); 0 when the
// certificate passes or could not be had within `milliseconds`.
std::uint32_t serverCertificateProblems(const std::wstring& hostName, unsigned short port, unsigned long milliseconds);
