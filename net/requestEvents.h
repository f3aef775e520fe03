// What WinHTTP tells an asynchronous request through its status callback: when the operation in
// progress has ended and how, what it found wrong with the server's certificate on the way, how far the
// request got (connected, being sent), and whether the server's bytes or the end of its connection came.
// Included only by the Windows build.
//
// WinHTTP reads a body sent in chunks up to its last chunk and no further, so a read that finds the
// connection's end (a receive of no bytes) inside such a body means the last chunk never came, even
// where WinHTTP then reports the body as complete (Wine's does).
//
// The request runs in WinHTTP's asynchronous mode so that it can stop waiting at its total bound
// whatever the server does: a synchronous call that receives header lines dripped one byte at a time,
// or a hundred thousand of them, runs on long after every time-out of a phase, and closing its handle
// from another thread does not end it either. The requesting thread starts each operation, waits for
// its notification at most as long as the bound leaves, and on passing the bound closes the request
// handle and returns.
//
// WinHTTP may still be working on that request afterwards, and its notifications (and a read into the
// landing buffer) may come after the request has returned. So the state they write belongs to two
// holders: the request, and its request handle, which lets go at the handle's closing notification,
// the last one WinHTTP sends for it. Whichever lets go last frees the state.
#pragma once

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "net/winHttpLibrary.h"
#include "text/win32Handles.h"

class RequestEvents {
 public:
  // A new state held by the request alone; release() lets go of it. Null when it cannot be made.
  static RequestEvents* create();
  void release();

  // Hands the state to `request` as its context, and the notifications of `request` to this state.
  // False when WinHTTP refuses either; the request handle then holds nothing.
  bool attach(const WinHttpLibrary& winHttp, HINTERNET request);

  // Called on the requesting thread just before the WinHTTP call that starts an operation.
  void begin();
  // Waits for the end of the operation begun, at most `milliseconds` (INFINITE: until it ends). False
  // when the time passed first; the operation then still runs, and its end is not looked at.
  bool wait(DWORD milliseconds);

  // How the operation that ended went: success, the byte count that it reported (bytes available or
  // bytes read), the error code of a failure.
  bool succeeded() const { return succeeded_; }
  DWORD count() const { return count_; }
  DWORD error() const { return error_; }
  // The certificate problems reported so far (CertificateProblem flags).
  std::uint32_t certificateProblems() const { return certificateProblems_.load(); }

  // Whether WinHTTP has said that a connection to the server is made, and that the request has begun
  // to go out over it (for HTTPS, after the secure channel is set up).
  bool connected() const { return connected_.load(); }
  bool requestSending() const { return requestSending_.load(); }

  // Starts looking anew at what the server sends: called on the requesting thread, with no operation
  // running, before the body. (Each request that goes out starts anew by itself.)
  void watchReceiving();
  // Since the last request went out, or since watchReceiving: whether any of the server's bytes came,
  // and whether a receive found the end of the connection.
  bool bytesReceived() const { return bytesReceived_.load(); }
  bool connectionEnded() const { return connectionEnded_.load(); }

  // Buffers that WinHTTP may still use after the request has returned: the request body it sends and
  // the buffer it reads into.
  std::string& requestBody() { return requestBody_; }
  std::string& landing() { return landing_; }

 private:
  RequestEvents() = default;
  ~RequestEvents() = default;
  static void CALLBACK onStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information, DWORD length);
  void end(bool succeeded, DWORD count, DWORD error);

  std::atomic<int> holders_{1};
  // The end of an operation that WinHTTP reports on another thread sets the event, which the wait
  // takes; one reported inside the call that started it, on the requesting thread, only marks it
  // ended (WinHTTP often ends a read that way, and the event would cost two system calls a piece).
  KernelHandle ended_;
  std::atomic<DWORD> requester_{0};
  bool endedInline_ = false;
  bool succeeded_ = false;
  DWORD count_ = 0;
  DWORD error_ = 0;
  std::atomic<std::uint32_t> certificateProblems_{0};
  std::atomic<bool> connected_{false};
  std::atomic<bool> requestSending_{false};
  std::atomic<bool> bytesReceived_{false};
  std::atomic<bool> connectionEnded_{false};
  std::string requestBody_;
  std::string landing_;
};

// Holds a RequestEvents for one request and lets go of it on every way out.
class RequestEventsHold {
 public:
  RequestEventsHold() : events_(RequestEvents::create()) {}
  ~RequestEventsHold() {
    if (events_) events_->release();
  }
  RequestEventsHold(const RequestEventsHold&) = delete;
  RequestEventsHold& operator=(const RequestEventsHold&) = delete;
  RequestEvents* get() const { return events_; }
  RequestEvents* operator->() const { return events_; }
  explicit operator bool() const { return events_ != nullptr; }

 private:
  RequestEvents* events_;
};
