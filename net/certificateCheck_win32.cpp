// checkServerHandshake: a TLS handshake over a socket of our own, through the system's TLS
// provider (Schannel) with the certificate left unchecked by it, then the system's check of the
// certificate the server presented.
//
// Every wait (the connection, each send and receive) is bounded by what is left of the time given,
// so that the check holds the request's bound whatever the server does.
#define SECURITY_WIN32
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <schannel.h>
#include <security.h>
#include <wincrypt.h>

#include <string>
#include <utility>
#include <vector>

#include "net/certificateCheck.h"
#include "net/requestFailureReason.h"
#include "text/win32Handles.h"
#include "time/deadline.h"

namespace {

// Winsock, started for one check.
class WinsockSession {
 public:
  // WSACleanup must answer only a WSAStartup that succeeded, so the result is kept and the
  // destructor asks it.
  WinsockSession() : started_(WSAStartup(MAKEWORD(2, 2), &data_) == 0) {}
  ~WinsockSession() {
    if (started_) WSACleanup();
  }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
  explicit operator bool() const { return started_; }

 private:
  // Declared before started_ because members are initialised in this order: the zeroing comes
  // first, then WSAStartup fills the structure while started_ is being set.
  WSADATA data_{};
  bool started_;
};

// Sockets need traits of their own because the value for "no socket" is INVALID_SOCKET rather than
// null, and closesocket rather than CloseHandle ends them.
struct SocketTraits {
  using Handle = SOCKET;
  static Handle empty() { return INVALID_SOCKET; }
  static void close(Handle handle) { closesocket(handle); }
};
using Socket = UniqueHandle<SocketTraits>;

using AddressList = UniqueHandle<NullHandleTraits<ADDRINFOW*, &FreeAddrInfoW>>;
using CertificateContext = UniqueHandle<NullHandleTraits<PCCERT_CONTEXT, &CertFreeCertificateContext>>;
using CertificateChain = UniqueHandle<NullHandleTraits<PCCERT_CHAIN_CONTEXT, &CertFreeCertificateChain>>;

// Schannel client credentials that leave the certificate to us, and one security context on them.
class Credentials {
 public:
  Credentials() {
    SCHANNEL_CRED settings{};
    settings.dwVersion = SCHANNEL_CRED_VERSION;
    // With manual validation a bad certificate does not stop the handshake, so it can still be
    // read and judged afterwards. The second flag keeps Schannel from picking a client certificate
    // of the user's by itself.
    settings.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
    TimeStamp expiry;
    acquired_ = AcquireCredentialsHandleW(nullptr, const_cast<wchar_t*>(UNISP_NAME_W), SECPKG_CRED_OUTBOUND, nullptr,
                                          &settings, nullptr, nullptr, &handle_, &expiry) == SEC_E_OK;
  }
  ~Credentials() {
    if (acquired_) FreeCredentialsHandle(&handle_);
  }
  Credentials(const Credentials&) = delete;
  Credentials& operator=(const Credentials&) = delete;
  explicit operator bool() const { return acquired_; }
  CredHandle* get() { return &handle_; }

 private:
  CredHandle handle_{};
  bool acquired_ = false;
};

// The handle means something only after the first successful InitializeSecurityContextW call.
// made() therefore decides two things: whether the next round passes the handle in, and whether
// the destructor deletes it.
class SecurityContext {
 public:
  SecurityContext() = default;
  ~SecurityContext() {
    if (made_) DeleteSecurityContext(&handle_);
  }
  SecurityContext(const SecurityContext&) = delete;
  SecurityContext& operator=(const SecurityContext&) = delete;
  bool made() const { return made_; }
  CtxtHandle* get() { return &handle_; }
  void markMade() { made_ = true; }

 private:
  CtxtHandle handle_{};
  bool made_ = false;
};

// A buffer that the security provider allocated.
class ProviderBuffer {
 public:
  explicit ProviderBuffer(void* buffer) : buffer_(buffer) {}
  ~ProviderBuffer() {
    if (buffer_) FreeContextBuffer(buffer_);
  }
  ProviderBuffer(const ProviderBuffer&) = delete;
  ProviderBuffer& operator=(const ProviderBuffer&) = delete;

 private:
  void* buffer_;
};

// Waits until `socket` is ready to write (a connection made) or to read, at most what is left.
bool awaitSocket(SOCKET socket, bool forWriting, const Deadline& deadline) {
  const auto left = static_cast<DWORD>(deadline.left());
  if (left == 0) return false;
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(socket, &ready);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(socket, &failed);
  timeval wait{static_cast<long>(left / 1000), static_cast<long>(left % 1000) * 1000};
  if (select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failed, &wait) <= 0) return false;
  return FD_ISSET(socket, &ready) != 0;
}

// Tries the resolved addresses in turn and returns the first that connects, or an empty Socket.
// The attempts draw on the same deadline.
Socket connectTo(const std::wstring& hostName, unsigned short port, const Deadline& deadline) {
  ADDRINFOW hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  ADDRINFOW* found = nullptr;
  if (GetAddrInfoW(hostName.c_str(), std::to_wstring(port).c_str(), &hints, &found) != 0) return Socket();
  const AddressList addresses(found);
  for (const ADDRINFOW* address = found; address; address = address->ai_next) {
    Socket socket(::socket(address->ai_family, address->ai_socktype, address->ai_protocol));
    if (!socket) continue;
    // Must come before connect, which then returns at once with WSAEWOULDBLOCK and leaves the
    // waiting to awaitSocket. The socket stays non-blocking for the handshake, so sends and
    // receives also wait there.
    u_long nonBlocking = 1;
    if (ioctlsocket(socket.get(), FIONBIO, &nonBlocking) != 0) continue;
    if (connect(socket.get(), address->ai_addr, static_cast<int>(address->ai_addrlen)) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
      continue;
    }
    if (awaitSocket(socket.get(), true, deadline)) return socket;
  }
  return Socket();
}

// send may take only part of the bytes: if 200 of 300 go out, the next round waits again and
// offers the remaining 100.
bool sendAll(SOCKET socket, const char* bytes, std::size_t length, const Deadline& deadline) {
  while (length > 0) {
    if (!awaitSocket(socket, true, deadline)) return false;
    const int sent = send(socket, bytes, static_cast<int>(length), 0);
    if (sent <= 0) return false;
    bytes += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

enum class Handshake { Done, Stalled, ClosedUnanswered, Failed };

// The handshake, as far as the server's certificate: Stalled when the time ran out while waiting for
// the server's next bytes, ClosedUnanswered when the connection ended before any of them, Failed when
// it cannot be had otherwise.
Handshake shakeHands(SOCKET socket, const std::wstring& hostName, Credentials& credentials, SecurityContext& context,
                     const Deadline& deadline) {
  // The messages of a handshake hold the server's certificate chain: far less than this.
  constexpr std::size_t largestHandshake = std::size_t{1} << 20;
  constexpr DWORD wanted = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                           ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM | ISC_REQ_MANUAL_CRED_VALIDATION;
  std::vector<char> received;
  bool answered = false;
  for (;;) {
    SecBuffer input[2] = {{static_cast<unsigned long>(received.size()), SECBUFFER_TOKEN, received.data()},
                          {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc inputs{SECBUFFER_VERSION, 2, input};
    SecBuffer output{0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc outputs{SECBUFFER_VERSION, 1, &output};
    DWORD given = 0;
    TimeStamp expiry;
    const SECURITY_STATUS status = InitializeSecurityContextW(
        credentials.get(), context.made() ? context.get() : nullptr, const_cast<wchar_t*>(hostName.c_str()), wanted, 0,
        0, context.made() ? &inputs : nullptr, 0, context.get(), &outputs, &given, &expiry);
    const ProviderBuffer answer(output.pvBuffer);
    if (status == SEC_E_OK || status == SEC_I_CONTINUE_NEEDED) context.markMade();
    if (output.cbBuffer > 0 && output.pvBuffer &&
        !sendAll(socket, static_cast<const char*>(output.pvBuffer), output.cbBuffer, deadline)) {
      return Handshake::Failed;
    }
    if (status == SEC_E_OK) return Handshake::Done;
    if (status == SEC_I_CONTINUE_NEEDED) {
      // Bytes of the next message that came with this one are kept for the next round.
      if (input[1].BufferType == SECBUFFER_EXTRA && input[1].cbBuffer <= received.size()) {
        received.erase(received.begin(), received.end() - input[1].cbBuffer);
        if (!received.empty()) continue;
      } else {
        received.clear();
      }
    } else if (status != SEC_E_INCOMPLETE_MESSAGE) {
      return Handshake::Failed;
    }
    if (received.size() >= largestHandshake) return Handshake::Failed;
    if (!awaitSocket(socket, false, deadline)) return deadline.left() == 0 ? Handshake::Stalled : Handshake::Failed;
    char piece[16384];
    const int count = recv(socket, piece, sizeof piece, 0);
    if (count <= 0) return answered ? Handshake::Failed : Handshake::ClosedUnanswered;
    answered = true;
    received.insert(received.end(), piece, piece + count);
  }
}

// The system's verdict on `certificate` for a server named `hostName`: 0 when it passes.
DWORD verdictOn(PCCERT_CONTEXT certificate, const std::wstring& hostName) {
  // A writable copy, because the usage list takes non-const char pointers.
  char serverAuthentication[] = szOID_PKIX_KP_SERVER_AUTH;
  LPSTR usages[] = {serverAuthentication};
  CERT_CHAIN_PARA chainSettings{};
  chainSettings.cbSize = sizeof chainSettings;
  chainSettings.RequestedUsage.dwType = USAGE_MATCH_TYPE_OR;
  chainSettings.RequestedUsage.Usage.cUsageIdentifier = 1;
  chainSettings.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
  PCCERT_CHAIN_CONTEXT built = nullptr;
  // The certificate's own store holds the others the server sent, so intermediates can be found
  // there. A chain that cannot be built at all gives 0, the same as a pass.
  if (!CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &chainSettings, 0, nullptr,
                               &built)) {
    return 0;
  }
  const CertificateChain chain(built);
  SSL_EXTRA_CERT_CHAIN_POLICY_PARA server{};
  server.cbSize = sizeof server;
  server.dwAuthType = AUTHTYPE_SERVER;
  server.pwszServerName = const_cast<wchar_t*>(hostName.c_str());
  CERT_CHAIN_POLICY_PARA policy{};
  policy.cbSize = sizeof policy;
  policy.pvExtraPolicyPara = &server;
  CERT_CHAIN_POLICY_STATUS verdict{};
  verdict.cbSize = sizeof verdict;
  // The return value says only whether the check could be made; its finding is in dwError.
  if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &verdict)) return 0;
  // The policy's error takes precedence; the chain's own status bits are consulted only when the
  // policy found nothing.
  return verdict.dwError != 0 ? verdict.dwError : chainStatusVerdict(chain.get()->TrustStatus.dwErrorStatus);
}

}  // namespace

ServerHandshake checkServerHandshake(const std::wstring& hostName, unsigned short port, unsigned long milliseconds) {
  const Deadline deadline(milliseconds);
  const WinsockSession winsock;
  if (!winsock) return {};
  const Socket socket = connectTo(hostName, port, deadline);
  if (!socket) return {};
  Credentials credentials;
  if (!credentials) return {};
  SecurityContext context;
  switch (shakeHands(socket.get(), hostName, credentials, context, deadline)) {
    case Handshake::Done:
      break;
    case Handshake::Stalled:
      return {.stalled = true};
    case Handshake::ClosedUnanswered:
      return {.closedUnanswered = true};
    case Handshake::Failed:
      return {};
  }
  PCCERT_CONTEXT presented = nullptr;
  if (QueryContextAttributesW(context.get(), SECPKG_ATTR_REMOTE_CERT_CONTEXT, &presented) != SEC_E_OK || !presented) {
    return {};
  }
  const CertificateContext certificate(presented);
  return {.certificateProblems = certificateProblemOf(verdictOn(certificate.get(), hostName))};
}
