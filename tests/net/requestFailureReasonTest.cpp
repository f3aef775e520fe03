// The reasons of failed requests: WinHTTP's codes, the system's, the request's own, and the problems
// WinHTTP reports for a refused certificate.
#include "net/requestFailureReason.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>

namespace {

// Every code the table knows, with its reason: a code added to the table without a row here fails.
struct KnownCode {
  std::uint32_t code;
  std::string_view reason;
};
constexpr KnownCode KnownCodes[] = {
    {8, "内存不足"},
    {14, "内存不足"},
    {87, "请求的参数无效"},
    {10050, "网络不可用"},
    {10051, "网络不可达"},
    {10053, "连接被中断"},
    {10054, "连接被重置"},
    {10060, "等待服务器超时"},
    {10061, "无法连接服务器，连接被拒绝"},
    {10065, "服务器不可达"},
    {11001, "无法解析服务器名称"},
    {11002, "暂时无法解析服务器名称"},
    {12001, "WinHttp句柄已用完"},
    {12002, "等待服务器超时"},
    {12004, "WinHttp内部错误"},
    {12005, "网址无效"},
    {12006, "网址的协议不受支持"},
    {12007, "无法解析服务器名称"},
    {12009, "WinHttp不认识所设的选项"},
    {12011, "WinHttp的选项不可设置"},
    {12012, "WinHttp已关闭"},
    {12015, "登录失败"},
    {12017, "请求被取消"},
    {12018, "WinHttp句柄的类型不符"},
    {12019, "WinHttp句柄的状态不符"},
    {12029, "无法连接服务器，连接被拒绝"},
    {12030, "连接被重置或中断"},
    {12032, "需要重新发送请求"},
    {12037, "证书已过期或尚未生效"},
    {12038, "证书不属于此服务器"},
    {12044, "服务器要求客户端证书"},
    {12045, "证书不受信任"},
    {12057, "无法检查证书是否已吊销"},
    {12150, "响应中没有所需的协议头"},
    {12152, "服务器的回复不是HTTP"},
    {12153, "协议头格式错误"},
    {12156, "重定向失败"},
    {12157, "安全连接失败，证书未通过验证或协议不符"},
    {12169, "证书无效"},
    {12170, "证书已被吊销"},
    {12175, "证书未通过验证"},
    {12179, "证书不能用于服务器验证"},
    {12181, "响应头行数过多"},
    {12182, "响应头过大"},
    {12183, "分块数据格式错误"},  // a chunk-size line longer than WinHTTP takes
    {12184, "重定向或认证前的响应数据过多"},
    {12190, "服务器使用的HTTP版本不受支持"},
    // The security layer's codes, as a secure channel that dies under an open connection gives them.
    {0x80090300, "内存不足"},
    {0x80090302, "安全连接不支持所需的功能"},
    {0x80090304, "安全连接出错，数据无法解密"},  // Wine: a record that does not decrypt, an alert in clear
    {0x80090308, "安全连接收到无法识别的数据"},
    {0x8009030F, "安全连接的数据被篡改"},
    {0x80090310, "安全连接的数据顺序错乱"},
    {0x80090317, "安全连接已被服务器关闭"},
    {0x00090317, "安全连接已被服务器关闭"},
    {0x80090318, "安全连接中途断开，数据不完整"},  // Wine: a record cut off, bytes that are no record
    {0x80090321, "安全连接的缓冲区不够大"},
    {0x80090322, "证书不属于此服务器"},
    {0x80090325, "证书不受信任"},
    {0x80090326, "服务器发来了不合规的安全消息"},
    {0x80090327, "证书无效"},
    {0x80090328, "证书已过期或尚未生效"},
    {0x80090330, "安全连接的数据无法解密"},
    {0x80090331, "服务器与本机没有共同的加密算法"},
    {0x8009033F, "安全连接正在关闭"},
    {0x80090349, "证书不能用于服务器验证"},
    // The request's own.
    {RequestFailureCode::BoundPassed, "超过请求的总时限"},
    {RequestFailureCode::BodyCutShort, "数据未收完连接就结束了"},
    {RequestFailureCode::BrokenChunks, "分块数据格式错误"},
    {RequestFailureCode::ClosedWithoutReply, "服务器未作回复就关闭了连接"},
};

TEST(RequestFailureReason, EachCodeSaysWhatWentWrong) {
  for (const KnownCode& c : KnownCodes) EXPECT_EQ(requestFailureReason(c.code, 0), c.reason) << std::hex << c.code;
  // The rows above are the table, no more and no less.
  const std::span<const std::uint32_t> table = codesWithReasons();
  ASSERT_EQ(table.size(), std::size(KnownCodes));
  for (std::size_t k = 0; k < table.size(); ++k) EXPECT_EQ(table[k], KnownCodes[k].code) << k;
}

TEST(RequestFailureReason, AnUnknownCodeIsNamedInHexadecimal) {
  const struct {
    std::uint32_t code;
    std::string_view reason;
  } cases[] = {
      {12345, "未知错误（0x00003039）"},
      {0x80090319, "未知错误（0x80090319）"},  // between two security codes the table knows
      {1, "未知错误（0x00000001）"},
      {0xFFFFFFFF, "未知错误（0xFFFFFFFF）"},
      {0xE0000005, "未知错误（0xE0000005）"},  // past the request's own codes
      {0, ""},                                 // nothing was said
  };
  for (const auto& c : cases) EXPECT_EQ(requestFailureReason(c.code, 0), c.reason) << std::hex << c.code;
  // No reason of the table reads as a number.
  for (const KnownCode& c : KnownCodes) {
    EXPECT_FALSE(c.reason.empty()) << std::hex << c.code;
    EXPECT_EQ(c.reason.find("未知错误"), std::string_view::npos) << std::hex << c.code;
  }
}

TEST(RequestFailureReason, ARefusedCertificateIsNamedByItsProblem) {
  using namespace CertificateProblem;
  const struct {
    std::uint32_t problems;
    std::string_view reason;
  } cases[] = {
      {UntrustedRoot, "证书不受信任"},
      {OutOfDate, "证书已过期或尚未生效"},
      {OtherHost, "证书不属于此服务器"},
      {Revoked, "证书已被吊销"},
      {Invalid, "证书无效"},
      {RevocationUnknown, "无法检查证书是否已吊销"},
      // A certificate with several problems is named by the most telling one.
      {UntrustedRoot | OtherHost, "证书不属于此服务器"},
      {UntrustedRoot | OutOfDate, "证书已过期或尚未生效"},
      {ChannelError | UntrustedRoot, "证书不受信任"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(requestFailureReason(12175, c.problems), c.reason) << c.problems;
    EXPECT_EQ(requestFailureReason(12157, c.problems), c.reason) << c.problems;
  }
  // Problems reported on the way do not rename a failure of another kind.
  EXPECT_EQ(requestFailureReason(12002, UntrustedRoot), "等待服务器超时");
}

TEST(RequestFailureReason, TheCertificateCodesSayWhatTheProblemsSay) {
  using namespace CertificateProblem;
  const struct {
    std::uint32_t code;
    std::uint32_t problem;
  } cases[] = {
      {12037, OutOfDate},           // ERROR_WINHTTP_SECURE_CERT_DATE_INVALID
      {12038, OtherHost},           // ERROR_WINHTTP_SECURE_CERT_CN_INVALID
      {12045, UntrustedRoot},       // ERROR_WINHTTP_SECURE_INVALID_CA
      {12057, RevocationUnknown},   // ERROR_WINHTTP_SECURE_CERT_REV_FAILED
      {12169, Invalid},             // ERROR_WINHTTP_SECURE_INVALID_CERT
      {12170, Revoked},             // ERROR_WINHTTP_SECURE_CERT_REVOKED
      {0x80090322, OtherHost},      // SEC_E_WRONG_PRINCIPAL
      {0x80090325, UntrustedRoot},  // SEC_E_UNTRUSTED_ROOT
      {0x80090327, Invalid},        // SEC_E_CERT_UNKNOWN
      {0x80090328, OutOfDate},      // SEC_E_CERT_EXPIRED
  };
  for (const auto& c : cases) {
    const std::string reason = requestFailureReason(c.code, 0);
    EXPECT_NE(reason.find("证书"), std::string::npos) << c.code;
    EXPECT_EQ(reason, requestFailureReason(12175, c.problem)) << c.code;
  }
}

TEST(RequestFailureReason, TheSystemsVerdictOnACertificateNamesItsProblem) {
  using namespace CertificateProblem;
  const struct {
    std::uint32_t policyError;
    std::uint32_t problem;
  } cases[] = {
      {0, 0},
      {0x800B0109, UntrustedRoot},      // CERT_E_UNTRUSTEDROOT
      {0x800B010A, UntrustedRoot},      // CERT_E_CHAINING
      {0x800B0101, OutOfDate},          // CERT_E_EXPIRED
      {0x800B010F, OtherHost},          // CERT_E_CN_NO_MATCH
      {0x800B010C, Revoked},            // CERT_E_REVOKED
      {0x80092010, Revoked},            // CRYPT_E_REVOKED
      {0x80092013, RevocationUnknown},  // CRYPT_E_REVOCATION_OFFLINE
      {0x800B0110, Invalid},            // CERT_E_WRONG_USAGE
      {0x80096004, Invalid},            // TRUST_E_CERT_SIGNATURE
      {0x80070005, 0},                  // E_ACCESSDENIED: no verdict on the certificate
  };
  for (const auto& c : cases) EXPECT_EQ(certificateProblemOf(c.policyError), c.problem) << std::hex << c.policyError;
  EXPECT_TRUE(refusedSecureChannel(12157));
  EXPECT_TRUE(refusedSecureChannel(12175));
  EXPECT_FALSE(refusedSecureChannel(12045));
  EXPECT_FALSE(refusedSecureChannel(12029));
}

TEST(RequestFailureReason, AChainsErrorStatusStandsForThePolicysVerdict) {
  using namespace CertificateProblem;
  const struct {
    std::uint32_t status;
    std::uint32_t problem;
  } cases[] = {
      {0, 0},
      {0x00010000, UntrustedRoot},  // a partial chain: the authority is in no store
      {0x00000020, UntrustedRoot},  // an untrusted root
      {0x00000080, UntrustedRoot},  // a cycle
      {0x00000001, OutOfDate},
      {0x00000004, Revoked},
      {0x00000008, Invalid},        // a signature that does not verify
      {0x00000010, Invalid},        // not for server authentication
      {0x00000040, 0},              // revocation unknown: the SSL policy does not refuse that
      {0x00010001, UntrustedRoot},  // several: the policy's order
      {0x00000009, Invalid},
  };
  for (const auto& c : cases)
    EXPECT_EQ(certificateProblemOf(chainStatusVerdict(c.status)), c.problem) << std::hex << c.status;
}

}  // namespace
