// The WinHTTP functions, loaded from the system directory for the length of one request, and an owner
// for each WinHTTP handle. Included only by the Windows build.
//
// "Winhttp.dll" is loaded by name from the system directory alone, never from the program's directory
// or the current directory, where a planted DLL of that name would run inside the program.
#pragma once

#include <windows.h>
#include <winhttp.h>

#include "text/systemLibrary.h"

// The functions of one loaded WinHTTP library; the library stays loaded while this object lives (and,
// pinned, until the process ends: see the constructor).
class WinHttpLibrary {
 public:
  WinHttpLibrary();
  ~WinHttpLibrary();
  WinHttpLibrary(const WinHttpLibrary&) = delete;
  WinHttpLibrary& operator=(const WinHttpLibrary&) = delete;

  // False when the DLL or one of its functions could not be found.
  bool loaded() const { return loaded_; }

  decltype(&::WinHttpCheckPlatform) checkPlatform = nullptr;
  decltype(&::WinHttpCrackUrl) crackUrl = nullptr;
  decltype(&::WinHttpOpen) open = nullptr;
  decltype(&::WinHttpConnect) connect = nullptr;
  decltype(&::WinHttpOpenRequest) openRequest = nullptr;
  decltype(&::WinHttpSetTimeouts) setTimeouts = nullptr;
  decltype(&::WinHttpSetOption) setOption = nullptr;
  decltype(&::WinHttpSetCredentials) setCredentials = nullptr;
  decltype(&::WinHttpAddRequestHeaders) addRequestHeaders = nullptr;
  decltype(&::WinHttpSendRequest) sendRequest = nullptr;
  decltype(&::WinHttpReceiveResponse) receiveResponse = nullptr;
  decltype(&::WinHttpQueryDataAvailable) queryDataAvailable = nullptr;
  decltype(&::WinHttpReadData) readData = nullptr;
  decltype(&::WinHttpQueryHeaders) queryHeaders = nullptr;
  decltype(&::WinHttpCloseHandle) closeHandle = nullptr;
  decltype(&::WinHttpSetStatusCallback) setStatusCallback = nullptr;

 private:
  HMODULE module_ = nullptr;
  bool loaded_ = false;
};

// Owns one WinHTTP handle (session, connection or request) and closes it through its library.
class InternetHandle {
 public:
  InternetHandle(const WinHttpLibrary& library, HINTERNET handle);
  ~InternetHandle();
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;

  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  const WinHttpLibrary& library_;
  HINTERNET handle_;
};

// What this layer holds open right now, over all threads: loaded WinHTTP libraries and WinHTTP handles.
// Both are 0 between requests; the tests read them to show that no path leaks.
struct WinHttpHoldings {
  int libraries;
  int handles;
};
WinHttpHoldings winHttpHoldings();
