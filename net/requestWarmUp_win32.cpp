// The preparation of the first request: WinHTTP loaded (and so pinned, see winHttpLibrary.h) with a
// session opened and closed, the TLS stack's client credentials acquired and a first handshake message
// made with them, the chain engine of the certificate check made over the trusted roots, and name
// resolution set up. The system libraries are loaded by name from the system directory, as WinHTTP
// is, and their functions looked up, so that a program that never asks for them does not load them at
// start-up. They stay loaded: WinHTTP loads them for its first request as well, and a library unloaded
// in between (WinHTTP does not keep every one of them) would lose what was set up in it.
#include "net/requestWarmUp.h"

#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#define SECURITY_WIN32
#include <schannel.h>
#include <security.h>
#include <wincrypt.h>

#include "net/winHttpLibrary.h"
#include "text/win32Handles.h"

namespace {

template <typename Function>
Function functionOf(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

void prepareWinHttp() {
  const WinHttpLibrary winHttp;
  if (!winHttp.loaded()) return;
  const InternetHandle session(
      winHttp, winHttp.open(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
}

// The client credentials of the system's TLS provider, as a secure connection acquires them first,
// and the first message of a handshake made with them (and thrown away: it goes nowhere), which sets
// up the provider's session machinery.
void prepareTls() {
  HMODULE security = loadSystemLibrary(L"secur32.dll");
  const auto acquire = functionOf<ACQUIRE_CREDENTIALS_HANDLE_FN_W>(security, "AcquireCredentialsHandleW");
  const auto release = functionOf<FREE_CREDENTIALS_HANDLE_FN>(security, "FreeCredentialsHandle");
  const auto initialize = functionOf<INITIALIZE_SECURITY_CONTEXT_FN_W>(security, "InitializeSecurityContextW");
  const auto drop = functionOf<DELETE_SECURITY_CONTEXT_FN>(security, "DeleteSecurityContext");
  const auto freeBuffer = functionOf<FREE_CONTEXT_BUFFER_FN>(security, "FreeContextBuffer");
  if (acquire && release) {
    SCHANNEL_CRED settings{};
    settings.dwVersion = SCHANNEL_CRED_VERSION;
    settings.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
    CredHandle credentials{};
    TimeStamp expiry{};
    wchar_t provider[] = UNISP_NAME_W;
    if (acquire(nullptr, provider, SECPKG_CRED_OUTBOUND, nullptr, &settings, nullptr, nullptr, &credentials, &expiry) ==
        SEC_E_OK) {
      if (initialize && drop && freeBuffer) {
        SecBuffer hello{0, SECBUFFER_TOKEN, nullptr};
        SecBufferDesc output{SECBUFFER_VERSION, 1, &hello};
        CtxtHandle context{};
        ULONG attributes = 0;
        wchar_t target[] = L"localhost";
        const SECURITY_STATUS started =
            initialize(&credentials, nullptr, target, ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM, 0, 0, nullptr, 0,
                       &context, &output, &attributes, &expiry);
        if (hello.pvBuffer) freeBuffer(hello.pvBuffer);
        if (started == SEC_I_CONTINUE_NEEDED || started == SEC_E_OK) drop(&context);
      }
      release(&credentials);
    }
  }
}

// The trusted roots, which the first certificate check reads (under Wine from the host system's
// certificates, which it imports on the first opening in a process).
void prepareTrustedRoots() {
  HMODULE crypto = loadSystemLibrary(L"crypt32.dll");
  const auto open = functionOf<decltype(&CertOpenSystemStoreW)>(crypto, "CertOpenSystemStoreW");
  const auto close = functionOf<decltype(&CertCloseStore)>(crypto, "CertCloseStore");
  const auto next = functionOf<decltype(&CertEnumCertificatesInStore)>(crypto, "CertEnumCertificatesInStore");
  const auto chainOf = functionOf<decltype(&CertGetCertificateChain)>(crypto, "CertGetCertificateChain");
  const auto freeChain = functionOf<decltype(&CertFreeCertificateChain)>(crypto, "CertFreeCertificateChain");
  const auto freeCertificate = functionOf<decltype(&CertFreeCertificateContext)>(crypto, "CertFreeCertificateContext");
  if (open && close) {
    if (HCERTSTORE roots = open(0, L"ROOT")) {
      // The chain of one trusted root, from the cache alone (nothing is fetched): the certificate
      // check's chain engine is made here, as the first connection would make it.
      if (next && chainOf && freeChain && freeCertificate) {
        if (PCCERT_CONTEXT root = next(roots, nullptr)) {
          CERT_CHAIN_PARA parameters{};
          parameters.cbSize = sizeof parameters;
          PCCERT_CHAIN_CONTEXT chain = nullptr;
          if (chainOf(nullptr, root, nullptr, nullptr, &parameters, CERT_CHAIN_CACHE_ONLY_URL_RETRIEVAL, nullptr,
                      &chain)) {
            freeChain(chain);
          }
          freeCertificate(root);
        }
      }
      close(roots, 0);
    }
  }
}

// The system's name resolution, set up by resolving the machine's own name for itself ("localhost",
// which never leaves the machine).
void prepareNameResolution() {
  HMODULE sockets = loadSystemLibrary(L"ws2_32.dll");
  const auto start = functionOf<decltype(&WSAStartup)>(sockets, "WSAStartup");
  const auto stop = functionOf<decltype(&WSACleanup)>(sockets, "WSACleanup");
  const auto resolve = functionOf<decltype(&GetAddrInfoW)>(sockets, "GetAddrInfoW");
  const auto release = functionOf<decltype(&FreeAddrInfoW)>(sockets, "FreeAddrInfoW");
  WSADATA data{};
  if (start && stop && resolve && release && start(MAKEWORD(2, 2), &data) == 0) {
    ADDRINFOW* found = nullptr;
    if (resolve(L"localhost", nullptr, nullptr, &found) == 0) release(found);
    stop();
  }
}

DWORD WINAPI prepareInBackground(LPVOID) {
  prepareWebRequestsNow();
  return 0;
}

}  // namespace

void prepareWebRequestsNow() {
  prepareWinHttp();
  prepareTls();
  prepareTrustedRoots();
  prepareNameResolution();
}

void prepareWebRequests() {
  // Nobody waits for the thread: it ends by itself, and a program that ends first ends it too.
  const KernelHandle thread(CreateThread(nullptr, 0, prepareInBackground, nullptr, 0, nullptr));
}
