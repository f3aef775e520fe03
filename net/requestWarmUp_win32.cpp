// The preparation of the first request: WinHTTP loaded (and so pinned, see winHttpLibrary.h) with a
// session opened and closed, the TLS stack's client credentials acquired and released, and the store
// of trusted roots opened and closed. The two system libraries are loaded by name from the system
// directory, as WinHTTP is, and their functions looked up, so that a program that never asks for them
// does not load them at start-up.
#include "net/requestWarmUp.h"

#include <windows.h>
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

// The client credentials of the system's TLS provider, as a secure connection acquires them first.
void prepareTls() {
  HMODULE security = loadSystemLibrary(L"secur32.dll");
  const auto acquire = functionOf<ACQUIRE_CREDENTIALS_HANDLE_FN_W>(security, "AcquireCredentialsHandleW");
  const auto release = functionOf<FREE_CREDENTIALS_HANDLE_FN>(security, "FreeCredentialsHandle");
  if (acquire && release) {
    SCHANNEL_CRED settings{};
    settings.dwVersion = SCHANNEL_CRED_VERSION;
    CredHandle credentials{};
    TimeStamp expiry{};
    wchar_t provider[] = UNISP_NAME_W;
    if (acquire(nullptr, provider, SECPKG_CRED_OUTBOUND, nullptr, &settings, nullptr, nullptr, &credentials, &expiry) ==
        SEC_E_OK) {
      release(&credentials);
    }
  }
  if (security) FreeLibrary(security);
}

// The trusted roots, which the first certificate check reads (under Wine from the host system's
// certificates, which it imports on the first opening in a process).
void prepareTrustedRoots() {
  HMODULE crypto = loadSystemLibrary(L"crypt32.dll");
  const auto open = functionOf<decltype(&CertOpenSystemStoreW)>(crypto, "CertOpenSystemStoreW");
  const auto close = functionOf<decltype(&CertCloseStore)>(crypto, "CertCloseStore");
  if (open && close) {
    if (HCERTSTORE roots = open(0, L"ROOT")) close(roots, 0);
  }
  if (crypto) FreeLibrary(crypto);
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
}

void prepareWebRequests() {
  // Nobody waits for the thread: it ends by itself, and a program that ends first ends it too.
  const KernelHandle thread(CreateThread(nullptr, 0, prepareInBackground, nullptr, 0, nullptr));
}
