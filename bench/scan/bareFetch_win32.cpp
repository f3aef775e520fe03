// bare-fetch.exe HOST PATH: the floor under the command line's scan on this platform, a program that
// starts, fetches https://HOST/PATH through WinHTTP into memory and ends. Prints the body's size and the
// request's seconds, from the session's opening to the whole body in memory ("request SECONDS").
#include <windows.h>

#include <winhttp.h>

#include <cstdio>
#include <string>

namespace {

// A WinHTTP handle, closed when it goes.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
  ~InternetHandle() {
    if (handle_) WinHttpCloseHandle(handle_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET get() const { return handle_; }

 private:
  HINTERNET handle_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: bare-fetch.exe HOST[:PORT] PATH\n", stderr);
    return 2;
  }
  const std::wstring host = argv[1];
  const std::size_t colon = host.find(L':');
  const std::wstring name = host.substr(0, colon);
  const INTERNET_PORT port =
      colon == std::wstring::npos ? INTERNET_DEFAULT_HTTPS_PORT : static_cast<INTERNET_PORT>(_wtoi(&host[colon + 1]));
  LARGE_INTEGER frequency, started, ended;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  const InternetHandle session(
      WinHttpOpen(L"bare-fetch", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  const InternetHandle connection(session.get() ? WinHttpConnect(session.get(), name.c_str(), port, 0) : nullptr);
  const InternetHandle request(connection.get()
                                   ? WinHttpOpenRequest(connection.get(), L"GET", argv[2], nullptr, WINHTTP_NO_REFERER,
                                                        WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE)
                                   : nullptr);
  if (!request.get() ||
      !WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(request.get(), nullptr)) {
    std::fprintf(stderr, "bare-fetch: the request failed (%lu)\n", GetLastError());
    return 1;
  }
  std::string body;
  for (;;) {
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request.get(), &available)) return 1;
    if (available == 0) break;
    const std::size_t at = body.size();
    body.resize(at + available);
    DWORD read = 0;
    if (!WinHttpReadData(request.get(), body.data() + at, available, &read)) return 1;
    body.resize(at + read);
  }
  QueryPerformanceCounter(&ended);
  std::printf("%zu\nrequest %.6f\n", body.size(),
              static_cast<double>(ended.QuadPart - started.QuadPart) / static_cast<double>(frequency.QuadPart));
  return body.empty() ? 1 : 0;
}
