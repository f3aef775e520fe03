// Why a request failed, in a few words for the user: the error code that WinHTTP (or the system) gave
// for the failing step, and for a refused certificate the reasons WinHTTP gave for refusing it.
//
// The numbered failure text says which step failed ("711 发送请求失败!"); the reason says what went
// wrong there ("证书不受信任"). The codes are written here by number, since this table is portable
// and the WinHTTP header is not: each carries the name it has in that header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The codes that the request itself gives for a failure that no WinHTTP call reported.
namespace RequestFailureCode {
// The whole request did not finish within its total bound, and was given up.
inline constexpr std::uint32_t BoundPassed = 0xE0000001;
// The body ended, without an error from WinHTTP, before the length that the response promised, or a
// body sent in chunks ended before its last chunk (the connection closed under it).
inline constexpr std::uint32_t BodyCutShort = 0xE0000002;
// A body sent in chunks could not be read as chunks (a chunk-size line that is no hexadecimal number).
inline constexpr std::uint32_t BrokenChunks = 0xE0000003;
// The server closed the connection without a byte of reply.
inline constexpr std::uint32_t ClosedWithoutReply = 0xE0000004;
}  // namespace RequestFailureCode

// The reasons that WinHTTP gives for refusing a server certificate (the WINHTTP_CALLBACK_STATUS_FLAG_...
// flags of its secure-failure notification), one bit each.
namespace CertificateProblem {
inline constexpr std::uint32_t RevocationUnknown = 0x00000001;  // ..._CERT_REV_FAILED
inline constexpr std::uint32_t Invalid = 0x00000002;            // ..._INVALID_CERT
inline constexpr std::uint32_t Revoked = 0x00000004;            // ..._CERT_REVOKED
inline constexpr std::uint32_t UntrustedRoot = 0x00000008;      // ..._INVALID_CA
inline constexpr std::uint32_t OtherHost = 0x00000010;          // ..._CERT_CN_INVALID
inline constexpr std::uint32_t OutOfDate = 0x00000020;          // ..._CERT_DATE_INVALID
inline constexpr std::uint32_t ChannelError = 0x80000000;       // ..._SECURITY_CHANNEL_ERROR
}  // namespace CertificateProblem

// True for the codes with which WinHTTP refuses a secure channel as a whole; the certificate problems
// then say what was wrong.
bool refusedSecureChannel(std::uint32_t errorCode);

// The certificate problem that a verdict of the system's certificate check (the error of the SSL chain
// policy, CERT_E_... or CRYPT_E_...) names; 0 for a certificate that passed, or a verdict not about it.
std::uint32_t certificateProblemOf(std::uint32_t policyError);

// The verdict (as certificateProblemOf reads it) that the error status of a certificate chain
// (CERT_TRUST_... bits of CERT_TRUST_STATUS::dwErrorStatus) stands for, as the system's SSL policy
// gives it; 0 when the chain has no error that the policy refuses. Wine's SSL policy passes a chain
// that ends before a trusted root (the server's certificate signed by an authority nobody trusts),
// and the chain's own status then names the problem.
std::uint32_t chainStatusVerdict(std::uint32_t trustErrorStatus);

// The reason for the failure `errorCode` (a WinHTTP, system or security-layer error code, or a
// RequestFailureCode), given the certificate problems that WinHTTP reported on the way (0 when none). A
// code without a text of its own is named by its number in hexadecimal ("未知错误（0x00003039）"); 0 gives
// empty text, since nothing was said.
std::string requestFailureReason(std::uint32_t errorCode, std::uint32_t certificateProblems);

// Every code that has a text of its own, in the table's order (for the tests, which pin each one).
std::span<const std::uint32_t> codesWithReasons();
