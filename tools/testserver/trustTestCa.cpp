// trustTestCa CA.der: adds the test CA to the machine's "Root" store of the Wine prefix it runs in, so
// that the HTTPS test server's certificate is trusted there and nowhere else. Test use only.
#include <windows.h>
// wincrypt.h needs the types of windows.h.
#include <wincrypt.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: trustTestCa CA.der\n", stderr);
    return 2;
  }
  FILE* file = _wfopen(argv[1], L"rb");
  if (!file) {
    std::fputs("trustTestCa: cannot open the certificate file\n", stderr);
    return 1;
  }
  std::vector<BYTE> der;
  BYTE buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) der.insert(der.end(), buffer, buffer + n);
  std::fclose(file);

  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  if (!store) {
    std::fprintf(stderr, "trustTestCa: CertOpenStore failed (%lu)\n", GetLastError());
    return 1;
  }
  const BOOL added = CertAddEncodedCertificateToStore(
      store, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  const DWORD error = GetLastError();
  // Closing the store is what writes the certificate to the registry.
  CertCloseStore(store, 0);
  if (!added) {
    std::fprintf(stderr, "trustTestCa: CertAddEncodedCertificateToStore failed (%lu)\n", error);
    return 1;
  }
  return 0;
}
