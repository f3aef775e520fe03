// RequestEvents: the notifications of one asynchronous request.
#include "net/requestEvents.h"

#include <new>

RequestEvents* RequestEvents::create() {
  RequestEvents* events = new (std::nothrow) RequestEvents;
  if (!events) return nullptr;
  events->ended_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!events->ended_) {
    delete events;
    return nullptr;
  }
  return events;
}

void RequestEvents::release() {
  if (--holders_ == 0) delete this;
}

bool RequestEvents::attach(const WinHttpLibrary& winHttp, HINTERNET request) {
  RequestEvents* self = this;
  if (!winHttp.setOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &self, sizeof self)) return false;
  // The handle's hold is taken before the callback can run: its closing notification lets go of it.
  ++holders_;
  const DWORD wanted = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_SECURE_FAILURE |
                       WINHTTP_CALLBACK_FLAG_HANDLES | WINHTTP_CALLBACK_FLAG_CONNECT_TO_SERVER |
                       WINHTTP_CALLBACK_FLAG_SEND_REQUEST | WINHTTP_CALLBACK_FLAG_RECEIVE_RESPONSE;
  if (winHttp.setStatusCallback(request, onStatus, wanted, 0) == WINHTTP_INVALID_STATUS_CALLBACK) {
    --holders_;
    // No notification will come, so the handle must not hand this state to one either.
    RequestEvents* none = nullptr;
    winHttp.setOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &none, sizeof none);
    return false;
  }
  return true;
}

void RequestEvents::begin() {
  succeeded_ = false;
  count_ = 0;
  error_ = 0;
  requester_ = GetCurrentThreadId();
  endedInline_ = false;
}

void RequestEvents::watchReceiving() {
  bytesReceived_ = false;
  connectionEnded_ = false;
}

bool RequestEvents::wait(DWORD milliseconds) {
  // The event is set once per operation that ends on another thread, and taken here: an operation
  // that ended inline left it unset. (A bound that passes ends the waiting for good.)
  return endedInline_ || WaitForSingleObject(ended_.get(), milliseconds) == WAIT_OBJECT_0;
}

void RequestEvents::end(bool succeeded, DWORD count, DWORD error) {
  succeeded_ = succeeded;
  count_ = count;
  error_ = error;
  if (GetCurrentThreadId() == requester_) {
    endedInline_ = true;
  } else {
    SetEvent(ended_.get());
  }
}

// Runs on WinHTTP's threads (or inside the call that started the operation). It throws nothing.
void CALLBACK RequestEvents::onStatus(HINTERNET /*handle*/, DWORD_PTR context, DWORD status, LPVOID information,
                                      DWORD length) {
  auto* events = reinterpret_cast<RequestEvents*>(context);
  if (!events) return;
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
      if (information && length >= sizeof(DWORD)) events->certificateProblems_ |= *static_cast<DWORD*>(information);
      break;
    case WINHTTP_CALLBACK_STATUS_CONNECTED_TO_SERVER:
      events->connected_ = true;
      break;
    case WINHTTP_CALLBACK_STATUS_SENDING_REQUEST:
      // A request goes out (the first, or one that follows a redirect): what came before was not its reply.
      events->requestSending_ = true;
      events->bytesReceived_ = false;
      events->connectionEnded_ = false;
      break;
    case WINHTTP_CALLBACK_STATUS_RESPONSE_RECEIVED:
      // The bytes that one receive took in: none is the end of the connection. (Wine reports a failed
      // receive as all bits set; its error follows as the operation's.)
      if (information && length >= sizeof(DWORD)) {
        const DWORD received = *static_cast<DWORD*>(information);
        if (received == 0) {
          events->connectionEnded_ = true;
        } else if (received != static_cast<DWORD>(-1)) {
          events->bytesReceived_ = true;
        }
      }
      break;
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
      events->end(true, 0, 0);
      break;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
      events->end(true, information ? *static_cast<DWORD*>(information) : 0, 0);
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      events->end(true, length, 0);
      break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      events->end(false, 0, information ? static_cast<WINHTTP_ASYNC_RESULT*>(information)->dwError : 0);
      break;
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      events->release();
      break;
    default:
      break;
  }
}
