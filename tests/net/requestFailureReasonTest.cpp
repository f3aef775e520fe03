// The reasons of failed requests: WinHTTP's codes, the system's, the request's own, and the problems
// WinHTTP reports for a refused certificate.
#include "net/requestFailureReason.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestFailureReason, EachCodeSaysWhatWentWrong) {
  const struct {
    std::uint32_t code;
    std::string_view reason;
  } cases[] = {
      {12007, "无法解析服务器名称"},
      {11001, "无法解析服务器名称"},
      {12029, "无法连接服务器，连接被拒绝"},
      {10061, "无法连接服务器，连接被拒绝"},
      {12002, "等待服务器超时"},
      {10060, "等待服务器超时"},
      {12030, "连接被重置或中断"},
      {10054, "连接被重置"},
      {12045, "证书不受信任"},
      {12037, "证书已过期或尚未生效"},
      {12038, "证书不属于此服务器"},
      {12157, "安全连接失败，证书未通过验证或协议不符"},
      {12175, "证书未通过验证"},
      {12006, "网址的协议不受支持"},
      {8, "内存不足"},
      {RequestFailureCode::BoundPassed, "超过请求的总时限"},
      {RequestFailureCode::BodyCutShort, "数据未收完连接就结束了"},
      {12345, "错误码 12345"},
      {0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(requestFailureReason(c.code, 0), c.reason) << c.code;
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

TEST(RequestFailureReason, WinHttpsCertificateCodesSayWhatTheProblemsSay) {
  using namespace CertificateProblem;
  const struct {
    std::uint32_t code;
    std::uint32_t problem;
  } cases[] = {
      {12037, OutOfDate},          // ERROR_WINHTTP_SECURE_CERT_DATE_INVALID
      {12038, OtherHost},          // ERROR_WINHTTP_SECURE_CERT_CN_INVALID
      {12045, UntrustedRoot},      // ERROR_WINHTTP_SECURE_INVALID_CA
      {12057, RevocationUnknown},  // ERROR_WINHTTP_SECURE_CERT_REV_FAILED
      {12169, Invalid},            // ERROR_WINHTTP_SECURE_INVALID_CERT
      {12170, Revoked},            // ERROR_WINHTTP_SECURE_CERT_REVOKED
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
