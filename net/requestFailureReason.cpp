// The table of failure reasons.
#include "net/requestFailureReason.h"

#include <array>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::uint32_t SecureChannelError = 12157;  // ERROR_WINHTTP_SECURE_CHANNEL_ERROR
constexpr std::uint32_t SecureFailure = 12175;       // ERROR_WINHTTP_SECURE_FAILURE

struct CodeReason {
  std::uint32_t code;
  std::string_view reason;
};

// The certificate problems, the most telling first: a certificate for another host or out of date is
// named as such even when its issuer is unknown too.
constexpr CodeReason CertificateReasons[] = {
    {CertificateProblem::Revoked, "证书已被吊销"},
    {CertificateProblem::OtherHost, "证书不属于此服务器"},
    {CertificateProblem::OutOfDate, "证书已过期或尚未生效"},
    {CertificateProblem::UntrustedRoot, "证书不受信任"},
    {CertificateProblem::Invalid, "证书无效"},
    {CertificateProblem::RevocationUnknown, "无法检查证书是否已吊销"},
    {CertificateProblem::ChannelError, "安全连接失败"},
};

// The reason of one certificate problem: WinHTTP's and the security layer's codes for the same problems
// say it in these words.
constexpr std::string_view certificateReason(std::uint32_t problem) {
  for (const CodeReason& known : CertificateReasons) {
    if (known.code == problem) return known.reason;
  }
  return {};
}

// WinHTTP's error codes (winhttp.h), the system's, Winsock's and the security layer's, each with its name
// there. Some WinHTTPs (Wine's) pass a broken connection's socket error on as it is, and an error of the
// secure channel under an open connection as the security layer's SEC_E_ code (0x8009....), so those are
// here as well. Wine's also says no more than "secure channel error" for every refused certificate.
constexpr CodeReason CodeReasons[] = {
    // clang-format off
    {8,          "内存不足"},                              // ERROR_NOT_ENOUGH_MEMORY
    {14,         "内存不足"},                              // ERROR_OUTOFMEMORY
    {87,         "请求的参数无效"},                        // ERROR_INVALID_PARAMETER
    {10050,      "网络不可用"},                            // WSAENETDOWN
    {10051,      "网络不可达"},                            // WSAENETUNREACH
    {10053,      "连接被中断"},                            // WSAECONNABORTED
    {10054,      "连接被重置"},                            // WSAECONNRESET
    {10060,      "等待服务器超时"},                        // WSAETIMEDOUT
    {10061,      "无法连接服务器，连接被拒绝"},            // WSAECONNREFUSED
    {10065,      "服务器不可达"},                          // WSAEHOSTUNREACH
    {11001,      "无法解析服务器名称"},                    // WSAHOST_NOT_FOUND
    {11002,      "暂时无法解析服务器名称"},                // WSATRY_AGAIN
    {12001,      "WinHttp句柄已用完"},                     // ERROR_WINHTTP_OUT_OF_HANDLES
    {12002,      "等待服务器超时"},                        // ERROR_WINHTTP_TIMEOUT
    {12004,      "WinHttp内部错误"},                       // ERROR_WINHTTP_INTERNAL_ERROR
    {12005,      "网址无效"},                              // ERROR_WINHTTP_INVALID_URL
    {12006,      "网址的协议不受支持"},                    // ERROR_WINHTTP_UNRECOGNIZED_SCHEME
    {12007,      "无法解析服务器名称"},                    // ERROR_WINHTTP_NAME_NOT_RESOLVED
    {12009,      "WinHttp不认识所设的选项"},               // ERROR_WINHTTP_INVALID_OPTION
    {12011,      "WinHttp的选项不可设置"},                 // ERROR_WINHTTP_OPTION_NOT_SETTABLE
    {12012,      "WinHttp已关闭"},                         // ERROR_WINHTTP_SHUTDOWN
    {12015,      "登录失败"},                              // ERROR_WINHTTP_LOGIN_FAILURE
    {12017,      "请求被取消"},                            // ERROR_WINHTTP_OPERATION_CANCELLED
    {12018,      "WinHttp句柄的类型不符"},                 // ERROR_WINHTTP_INCORRECT_HANDLE_TYPE
    {12019,      "WinHttp句柄的状态不符"},                 // ERROR_WINHTTP_INCORRECT_HANDLE_STATE
    {12029,      "无法连接服务器，连接被拒绝"},            // ERROR_WINHTTP_CANNOT_CONNECT
    {12030,      "连接被重置或中断"},                      // ERROR_WINHTTP_CONNECTION_ERROR
    {12032,      "需要重新发送请求"},                      // ERROR_WINHTTP_RESEND_REQUEST
    {12037,      certificateReason(CertificateProblem::OutOfDate)},// ERROR_WINHTTP_SECURE_CERT_DATE_INVALID
    {12038,      certificateReason(CertificateProblem::OtherHost)},// ERROR_WINHTTP_SECURE_CERT_CN_INVALID
    {12044,      "服务器要求客户端证书"},                  // ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED
    {12045,      certificateReason(CertificateProblem::UntrustedRoot)},// ERROR_WINHTTP_SECURE_INVALID_CA
    {12057,      certificateReason(CertificateProblem::RevocationUnknown)},// ERROR_WINHTTP_SECURE_CERT_REV_FAILED
    {12150,      "响应中没有所需的协议头"},                // ERROR_WINHTTP_HEADER_NOT_FOUND
    {12152,      "服务器的回复不是HTTP"},                  // ERROR_WINHTTP_INVALID_SERVER_RESPONSE
    {12153,      "协议头格式错误"},                        // ERROR_WINHTTP_INVALID_HEADER
    {12156,      "重定向失败"},                            // ERROR_WINHTTP_REDIRECT_FAILED
    {SecureChannelError, "安全连接失败，证书未通过验证或协议不符"},
    {12169,      certificateReason(CertificateProblem::Invalid)},// ERROR_WINHTTP_SECURE_INVALID_CERT
    {12170,      certificateReason(CertificateProblem::Revoked)},// ERROR_WINHTTP_SECURE_CERT_REVOKED
    {SecureFailure, "证书未通过验证"},
    {12179,      "证书不能用于服务器验证"},                // ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE
    {12181,      "响应头行数过多"},                        // ERROR_WINHTTP_HEADER_COUNT_EXCEEDED
    {12182,      "响应头过大"},                            // ERROR_WINHTTP_HEADER_SIZE_OVERFLOW
    {12183,      "分块数据格式错误"},                      // ERROR_WINHTTP_CHUNKED_ENCODING_HEADER_SIZE_OVERFLOW
    {12184,      "重定向或认证前的响应数据过多"},          // ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW
    {12190,      "服务器使用的HTTP版本不受支持"},          // ERROR_WINHTTP_HTTP_PROTOCOL_MISMATCH
    {0x80090300, "内存不足"},                              // SEC_E_INSUFFICIENT_MEMORY
    {0x80090302, "安全连接不支持所需的功能"},              // SEC_E_UNSUPPORTED_FUNCTION
    {0x80090304, "安全连接出错，数据无法解密"},            // SEC_E_INTERNAL_ERROR
    {0x80090308, "安全连接收到无法识别的数据"},            // SEC_E_INVALID_TOKEN
    {0x8009030F, "安全连接的数据被篡改"},                  // SEC_E_MESSAGE_ALTERED
    {0x80090310, "安全连接的数据顺序错乱"},                // SEC_E_OUT_OF_SEQUENCE
    {0x80090317, "安全连接已被服务器关闭"},                // SEC_E_CONTEXT_EXPIRED
    {0x00090317, "安全连接已被服务器关闭"},                // SEC_I_CONTEXT_EXPIRED
    {0x80090318, "安全连接中途断开，数据不完整"},          // SEC_E_INCOMPLETE_MESSAGE
    {0x80090321, "安全连接的缓冲区不够大"},                // SEC_E_BUFFER_TOO_SMALL
    {0x80090322, certificateReason(CertificateProblem::OtherHost)},// SEC_E_WRONG_PRINCIPAL
    {0x80090325, certificateReason(CertificateProblem::UntrustedRoot)},// SEC_E_UNTRUSTED_ROOT
    {0x80090326, "服务器发来了不合规的安全消息"},          // SEC_E_ILLEGAL_MESSAGE
    {0x80090327, certificateReason(CertificateProblem::Invalid)},// SEC_E_CERT_UNKNOWN
    {0x80090328, certificateReason(CertificateProblem::OutOfDate)},// SEC_E_CERT_EXPIRED
    {0x80090330, "安全连接的数据无法解密"},                // SEC_E_DECRYPT_FAILURE
    {0x80090331, "服务器与本机没有共同的加密算法"},        // SEC_E_ALGORITHM_MISMATCH
    {0x8009033F, "安全连接正在关闭"},                      // SEC_E_SHUTDOWN_IN_PROGRESS
    {0x80090349, "证书不能用于服务器验证"},                // SEC_E_CERT_WRONG_USAGE
    {RequestFailureCode::BoundPassed, "超过请求的总时限"},
    {RequestFailureCode::BodyCutShort, "数据未收完连接就结束了"},
    {RequestFailureCode::BrokenChunks, "分块数据格式错误"},
    {RequestFailureCode::ClosedWithoutReply, "服务器未作回复就关闭了连接"},
    // clang-format on
};

// The codes of the table alone, for codesWithReasons.
constexpr auto TableCodes = [] {
  std::array<std::uint32_t, std::size(CodeReasons)> codes{};
  for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = CodeReasons[k].code;
  return codes;
}();

}  // namespace

bool refusedSecureChannel(std::uint32_t errorCode) {
  return errorCode == SecureChannelError || errorCode == SecureFailure;
}

std::uint32_t certificateProblemOf(std::uint32_t policyError) {
  struct Verdict {
    std::uint32_t policyError;
    std::uint32_t problem;
  };
  constexpr Verdict verdicts[] = {
      {0x800B0109, CertificateProblem::UntrustedRoot},      // CERT_E_UNTRUSTEDROOT
      {0x800B010A, CertificateProblem::UntrustedRoot},      // CERT_E_CHAINING
      {0x800B0101, CertificateProblem::OutOfDate},          // CERT_E_EXPIRED
      {0x800B010F, CertificateProblem::OtherHost},          // CERT_E_CN_NO_MATCH
      {0x800B010C, CertificateProblem::Revoked},            // CERT_E_REVOKED
      {0x80092010, CertificateProblem::Revoked},            // CRYPT_E_REVOKED
      {0x80092012, CertificateProblem::RevocationUnknown},  // CRYPT_E_NO_REVOCATION_CHECK
      {0x80092013, CertificateProblem::RevocationUnknown},  // CRYPT_E_REVOCATION_OFFLINE
  };
  if (policyError == 0) return 0;
  for (const Verdict& verdict : verdicts) {
    if (verdict.policyError == policyError) return verdict.problem;
  }
  // Any other verdict of the certificate check (a bad signature, a wrong purpose) refuses it as invalid.
  return (policyError & 0xFFFF0000) == 0x800B0000 || (policyError & 0xFFFF0000) == 0x80090000
             ? CertificateProblem::Invalid
             : 0;
}

std::uint32_t chainStatusVerdict(std::uint32_t trustErrorStatus) {
  struct Verdict {
    std::uint32_t status;
    std::uint32_t policyError;
  };
  // In the order the policy looks at them; revocation that could not be checked is not refused by it.
  constexpr Verdict verdicts[] = {
      {0x00000008, 0x80096004},  // CERT_TRUST_IS_NOT_SIGNATURE_VALID: TRUST_E_CERT_SIGNATURE
      {0x00000004, 0x800B010C},  // CERT_TRUST_IS_REVOKED: CERT_E_REVOKED
      {0x00010000, 0x800B010A},  // CERT_TRUST_IS_PARTIAL_CHAIN: CERT_E_CHAINING
      {0x00000080, 0x800B010A},  // CERT_TRUST_IS_CYCLIC: CERT_E_CHAINING
      {0x00000020, 0x800B0109},  // CERT_TRUST_IS_UNTRUSTED_ROOT: CERT_E_UNTRUSTEDROOT
      {0x00000001, 0x800B0101},  // CERT_TRUST_IS_NOT_TIME_VALID: CERT_E_EXPIRED
      {0x00000010, 0x800B0110},  // CERT_TRUST_IS_NOT_VALID_FOR_USAGE: CERT_E_WRONG_USAGE
  };
  for (const Verdict& verdict : verdicts) {
    if (trustErrorStatus & verdict.status) return verdict.policyError;
  }
  return 0;
}

std::string requestFailureReason(std::uint32_t errorCode, std::uint32_t certificateProblems) {
  if (errorCode == 0) return {};
  // A certificate refused during the handshake fails the send with a general secure-channel code;
  // the problems reported on the way say what was wrong with it.
  if (refusedSecureChannel(errorCode)) {
    for (const CodeReason& problem : CertificateReasons) {
      if (certificateProblems & problem.code) return std::string(problem.reason);
    }
  }
  for (const CodeReason& known : CodeReasons) {
    if (known.code == errorCode) return std::string(known.reason);
  }
  char number[11];
  std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(errorCode));
  return "未知错误（" + std::string(number) + "）";
}

std::span<const std::uint32_t> codesWithReasons() { return TableCodes; }
