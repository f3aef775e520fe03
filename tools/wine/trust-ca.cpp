// trust-ca CERT.der: adds a certificate to the "Root" store of the local machine, so that WinHTTP in
// this Wine prefix trusts the servers it signed. A test and run helper; the program never does this.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: trust-ca CERT.der\n", stderr);
    return 2;
  }
  std::ifstream file(std::filesystem::path(argv[1]), std::ios::binary);
  const std::vector<char> der((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (der.empty()) {
    std::fputs("trust-ca: cannot read the certificate\n", stderr);
    return 1;
  }
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  if (!store) {
    std::fprintf(stderr, "trust-ca: cannot open the Root store (%lu)\n", GetLastError());
    return 1;
  }
  const BOOL added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING,
                                                      reinterpret_cast<const BYTE*>(der.data()),
                                                      static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING,
                                                      nullptr);
  const DWORD error = GetLastError();
  // Closing the store is what writes it to the registry.
  CertCloseStore(store, 0);
  if (!added) {
    std::fprintf(stderr, "trust-ca: cannot add the certificate (%lu)\n", error);
    return 1;
  }
  return 0;
}
