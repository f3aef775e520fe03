// WinHttpLibrary and InternetHandle.
#include "net/winHttpLibrary.h"

#include <atomic>
#include <string>

namespace {

std::atomic<int> LoadedLibraries{0};
std::atomic<int> OpenHandles{0};

template <typename Function>
bool find(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

}  // namespace

WinHttpLibrary::WinHttpLibrary() : module_(loadSystemLibrary(L"Winhttp.dll")) {
  if (!module_) return;
  ++LoadedLibraries;
  // WinHTTP runs threads of its own (name resolution, connection clean-up) that may still be busy when a
  // request's last handle is closed. Unloading the DLL under them crashes the process, so the library
  // is pinned the first time: later FreeLibrary calls only balance the counts and never unload it.
  static const bool pinned = [this] {
    HMODULE pin = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                              reinterpret_cast<LPCWSTR>(GetProcAddress(module_, "WinHttpOpen")), &pin) != 0;
  }();
  (void)pinned;
  loaded_ =
      find(module_, "WinHttpCheckPlatform", checkPlatform) && find(module_, "WinHttpCrackUrl", crackUrl) &&
      find(module_, "WinHttpOpen", open) && find(module_, "WinHttpConnect", connect) &&
      find(module_, "WinHttpOpenRequest", openRequest) && find(module_, "WinHttpSetTimeouts", setTimeouts) &&
      find(module_, "WinHttpSetOption", setOption) && find(module_, "WinHttpSetCredentials", setCredentials) &&
      find(module_, "WinHttpAddRequestHeaders", addRequestHeaders) &&
      find(module_, "WinHttpSendRequest", sendRequest) && find(module_, "WinHttpReceiveResponse", receiveResponse) &&
      find(module_, "WinHttpQueryDataAvailable", queryDataAvailable) && find(module_, "WinHttpReadData", readData) &&
      find(module_, "WinHttpQueryHeaders", queryHeaders) && find(module_, "WinHttpCloseHandle", closeHandle) &&
      find(module_, "WinHttpSetStatusCallback", setStatusCallback);
}

WinHttpLibrary::~WinHttpLibrary() {
  if (!module_) return;
  FreeLibrary(module_);
  --LoadedLibraries;
}

InternetHandle::InternetHandle(const WinHttpLibrary& library, HINTERNET handle) : library_(library), handle_(handle) {
  if (handle_) ++OpenHandles;
}

InternetHandle::~InternetHandle() {
  if (!handle_) return;
  library_.closeHandle(handle_);
  --OpenHandles;
}

WinHttpHoldings winHttpHoldings() { return {LoadedLibraries.load(), OpenHandles.load()}; }
