// webRequest over WinHTTP: one request, step by step, each failing step reported by its numbered text
// in `statusText` and by the reason WinHTTP gave in `failureReason`.
//
// The handles are owned by InternetHandle objects declared in the order session, connection, request,
// so that every exit closes them in the reverse order. Outputs are written only by their own steps.
//
// The session is asynchronous: the network operations (send, receive, and each query and read of the
// body) start, and the calling thread waits for their notifications (net/requestEvents.h). So the call
// stays synchronous for its caller, and a total bound holds whatever the server does.
#include "net/webRequest.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>

#include "net/certificateCheck.h"
#include "net/messageLoop.h"
#include "net/requestEvents.h"
#include "net/requestFailure.h"
#include "net/requestFailureReason.h"
#include "net/requestText.h"
#include "net/responseDecoding.h"
#include "net/responseHeaders.h"
#include "net/winHttpLibrary.h"
#include "regex/RegexObject.h"
#include "text/codePage.h"
#include "time/deadline.h"

namespace {

constexpr DWORD cookieOptionValue = 1;  // WINHTTP_DISABLE_COOKIES for option 63, WINHTTP_ENABLE_SSL_REVOCATION for 79

// A UTF-16 copy of a password, wiped when it goes.
class SecretText {
 public:
  explicit SecretText(std::string_view gbk) : wide_(toWide(gbk)) {}
  ~SecretText() { SecureZeroMemory(wide_.data(), wide_.size() * sizeof(wchar_t)); }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  const wchar_t* get() const { return wide_.c_str(); }

 private:
  std::wstring wide_;
};

// The parts of the URL that the request needs.
struct UrlParts {
  std::wstring hostName;
  INTERNET_PORT port = 0;
  std::wstring objectName;
  bool secure = false;
};

bool crackUrl(const WinHttpLibrary& winHttp, std::string_view url, UrlParts& parts) {
  const std::wstring wideUrl = toWide(url);
  URL_COMPONENTS components{};
  components.dwStructSize = sizeof components;
  components.dwSchemeLength = static_cast<DWORD>(-1);
  components.dwHostNameLength = static_cast<DWORD>(-1);
  components.dwUrlPathLength = static_cast<DWORD>(-1);
  components.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!winHttp.crackUrl(wideUrl.c_str(), static_cast<DWORD>(wideUrl.size()), 0, &components)) return false;
  parts.hostName.assign(components.lpszHostName ? components.lpszHostName : L"", components.dwHostNameLength);
  parts.port = components.nPort;
  // A URL without a path asks for "/", with its query kept ("http://host?x=1" asks for "/?x=1").
  if (components.lpszUrlPath && components.dwUrlPathLength > 0) {
    parts.objectName.assign(components.lpszUrlPath, components.dwUrlPathLength);
  } else {
    parts.objectName = L"/";
  }
  if (components.lpszExtraInfo) parts.objectName.append(components.lpszExtraInfo, components.dwExtraInfoLength);
  parts.secure = components.nScheme == INTERNET_SCHEME_HTTPS;
  return true;
}

bool setCredentials(const WinHttpLibrary& winHttp, HINTERNET request, DWORD target, std::string_view user,
                    std::string_view password) {
  const std::wstring wideUser = toWide(user);
  const SecretText widePassword(password);
  return winHttp.setCredentials(request, target, WINHTTP_AUTH_SCHEME_BASIC, wideUser.c_str(), widePassword.get(),
                                nullptr);
}

bool setNumberOption(const WinHttpLibrary& winHttp, HINTERNET request, DWORD option, DWORD value) {
  return winHttp.setOption(request, option, &value, sizeof value);
}

// The clock of one request's total bound. Without a bound, every phase waits for its own time-out t;
// with one, no phase waits longer than what is left of it.
class RequestClock {
 public:
  RequestClock(int phaseMilliseconds, int totalSeconds) : phase_(phaseMilliseconds) {
    if (totalSeconds > 0) bound_.emplace(std::int64_t{totalSeconds} * 1000);
  }

  bool bounded() const { return bound_.has_value(); }
  bool expired() const { return bound_ && bound_->passed(); }

  // How long the wait for an operation's end may take: what is left of the bound, or with no bound
  // until it ends (each phase's own time-out then ends it inside WinHTTP).
  DWORD waitMilliseconds() const { return bound_ ? static_cast<DWORD>(bound_->left()) : INFINITE; }

  // The time-out of the next phase in milliseconds: t, or what is left of the total bound when that
  // is less (at least one millisecond, since 0 would mean no time-out at all).
  int nextPhase() const {
    if (!bound_) return phase_;
    const std::int64_t left = std::max<std::int64_t>(bound_->left(), 1);
    return left < phase_ ? static_cast<int>(left) : phase_;
  }

  // The phase time-out last set on the request, in milliseconds (0 before the first).
  int inForce() const { return inForce_; }
  void setInForce(int milliseconds) { inForce_ = milliseconds; }

 private:
  int phase_;
  std::optional<Deadline> bound_;
  int inForce_ = 0;
};

// The four time-outs of WinHttpSetTimeouts and the wait for the response head, all `t` milliseconds.
bool setPhaseTimeouts(const WinHttpLibrary& winHttp, HINTERNET request, int t) {
  return winHttp.setTimeouts(request, t, t, t, t) &&
         setNumberOption(winHttp, request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, static_cast<DWORD>(t));
}

// Bounds the next network phase by what is left of the total bound; false when nothing is left (or the
// time-outs cannot be set). Time-outs already in force are not set again: WinHTTP (Wine's at least)
// sets them on the connection's socket each time, as two socket options, which over the pieces of a
// large body cost about as much as the reading of them.
bool startPhase(const WinHttpLibrary& winHttp, HINTERNET request, RequestClock& clock) {
  if (clock.expired()) return false;
  const int next = clock.nextPhase();
  if (next == clock.inForce()) return true;
  if (!setPhaseTimeouts(winHttp, request, next)) return false;
  clock.setInForce(next);
  return true;
}

enum class Outcome { Done, Failed, OutOfTime };

// The end of the operation that the WinHTTP call just made has started (`started` is that call's
// result): Done, Failed with its error code in `error`, or OutOfTime when the total bound passed
// first. Called at once after the call, so that its error code is still the thread's last error.
Outcome awaitOperation(RequestEvents& events, BOOL started, const RequestClock& clock, DWORD& error) {
  if (started && !events.wait(clock.waitMilliseconds())) {
    error = RequestFailureCode::BoundPassed;
    return Outcome::OutOfTime;
  }
  if (started && events.succeeded()) return Outcome::Done;
  error = started ? events.error() : GetLastError();
  // A failure once the bound has passed is the bound's doing (a phase's time-out is cut to what is left).
  if (clock.expired()) {
    error = RequestFailureCode::BoundPassed;
    return Outcome::OutOfTime;
  }
  return Outcome::Failed;
}

// Gives `text` room for exactly `capacity` bytes. (reserve on a string that holds something may round
// the room up to twice what it had, which could take the buffer past the body bound.)
void growBuffer(std::string& text, std::size_t capacity) {
  std::string grown;
  grown.reserve(capacity);
  grown.append(text);
  text.swap(grown);
}

enum class BodyEnd { Complete, CutShort, TooLarge, OutOfTime };

// How the response says its body ends: after the promised number of bytes, after its last chunk, or
// (neither given) with the connection.
struct BodyFraming {
  std::optional<std::uint64_t> promised;
  bool chunked = false;
};

// Reads the body in the pieces WinHTTP reports as available and tells how it ended; `error` then holds
// the code of a failure. Each piece lands in the request's landing buffer, which WinHTTP may still
// write after a bound has ended the request, and is then appended to `body`. The body never grows past
// maximumBodyBytes, and its buffer never past that either, so that an endless reply costs one bounded
// buffer. A body that ends before the length the headers promised, or a body in chunks whose reading
// found the end of the connection (so its last chunk never came), was cut short as surely as one whose
// read failed. (An allocation failure is thrown to webRequest.)
BodyEnd readBody(const WinHttpLibrary& winHttp, HINTERNET request, RequestEvents& events, RequestClock& clock,
                 const BodyFraming& framing, std::string& body, DWORD& error) {
  const std::optional<std::uint64_t>& promised = framing.promised;
  if (promised && *promised > maximumBodyBytes) return BodyEnd::TooLarge;
  if (promised) body.reserve(static_cast<std::size_t>(*promised));
  const auto failedRead = [&] {
    if (clock.expired()) return BodyEnd::OutOfTime;
    // A reply WinHTTP cannot read on inside a body in chunks is one whose chunks are malformed.
    if (framing.chunked && error == ERROR_WINHTTP_INVALID_SERVER_RESPONSE) error = RequestFailureCode::BrokenChunks;
    return BodyEnd::CutShort;
  };
  std::string& landing = events.landing();
  events.watchReceiving();
  for (;;) {
    if (!startPhase(winHttp, request, clock)) {
      error = clock.expired() ? RequestFailureCode::BoundPassed : GetLastError();
      return failedRead();
    }
    events.begin();
    const BOOL asked = winHttp.queryDataAvailable(request, nullptr);
    if (awaitOperation(events, asked, clock, error) != Outcome::Done) return failedRead();
    const DWORD available = events.count();
    if (available < 1) break;
    const std::size_t start = body.size();
    const std::size_t piece = available;
    if (piece > maximumBodyBytes - start) return BodyEnd::TooLarge;
    if (start + piece > body.capacity())
      growBuffer(body, std::min(std::max(body.capacity() * 2, start + piece), maximumBodyBytes));
    if (landing.size() < piece) landing.resize(piece);
    events.begin();
    const BOOL reading = winHttp.readData(request, landing.data(), available, nullptr);
    if (awaitOperation(events, reading, clock, error) != Outcome::Done) return failedRead();
    body.append(landing.data(), std::min<std::size_t>(events.count(), piece));
  }
  if ((promised && body.size() < *promised) || (framing.chunked && events.connectionEnded())) {
    error = RequestFailureCode::BodyCutShort;
    return BodyEnd::CutShort;
  }
  return BodyEnd::Complete;
}

// The raw response header block, or nothing when it cannot be read.
std::optional<std::string> rawHeaderBlock(const WinHttpLibrary& winHttp, HINTERNET request) {
  DWORD length = 0;
  DWORD index = 0;
  winHttp.queryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &length, &index);
  std::string buffer(length, '\0');
  index = 0;
  if (!winHttp.queryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, buffer.data(),
                            &length, &index)) {
    return std::nullopt;
  }
  buffer.resize(length);
  return utf16ToGbk(buffer);
}

// The outputs, each the caller's variable or a scratch one.
struct Outputs {
  std::string scratchReturnedCookies, scratchResponseHeaders, scratchRedirectLocation, scratchStatusText,
      scratchResponseBytes, scratchFailureReason;
  std::string& returnedCookies;
  std::string& responseHeaders;
  std::string& redirectLocation;
  std::string& statusText;
  std::string& responseBytes;
  std::string& failureReason;

  explicit Outputs(const WebRequestOptions& o)
      : returnedCookies(o.returnedCookies ? *o.returnedCookies : scratchReturnedCookies),
        responseHeaders(o.responseHeaders ? *o.responseHeaders : scratchResponseHeaders),
        redirectLocation(o.redirectLocation ? *o.redirectLocation : scratchRedirectLocation),
        statusText(o.statusText ? *o.statusText : scratchStatusText),
        responseBytes(o.responseBytes ? *o.responseBytes : scratchResponseBytes),
        failureReason(o.failureReason ? *o.failureReason : scratchFailureReason) {}

  // A failure at `step` with the error code that WinHTTP (or the request) gave for it.
  void fail(RequestStep step, DWORD error, std::uint32_t certificateProblems = 0) {
    statusText = requestFailureText(step);
    failureReason = requestFailureReason(error, certificateProblems);
  }
};

std::string runRequest(const WinHttpLibrary& winHttp, std::string_view url, const WebRequestOptions& options,
                       Outputs& out, RegexObject& charsetRegex) {
  // Fails at `step` with the thread's last error as the reason (or `error` when given).
  auto fail = [&out](RequestStep step, DWORD error = GetLastError()) {
    out.fail(step, error);
    return std::string();
  };

  // WinHTTP that is missing says no more than the numbered text does.
  if (!winHttp.loaded() || !winHttp.checkPlatform()) return fail(RequestStep::LoadWinHttp, 0);

  UrlParts parts;
  if (!crackUrl(winHttp, url, parts)) return fail(RequestStep::CrackUrl);

  const bool namedProxy = !options.proxy.empty();
  const std::wstring proxy = namedProxy ? toWide(proxyName(options.proxy, parts.secure)) : std::wstring();
  const InternetHandle session(
      winHttp,
      winHttp.open(nullptr, namedProxy ? WINHTTP_ACCESS_TYPE_NAMED_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY,
                   namedProxy ? proxy.c_str() : WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
  if (!session) return fail(RequestStep::OpenSession);

  const InternetHandle connection(winHttp, winHttp.connect(session.get(), parts.hostName.c_str(), parts.port, 0));
  if (!connection) return fail(RequestStep::Connect);

  const std::wstring verb = toWide(requestVerb(options.method));
  const InternetHandle request(winHttp, winHttp.openRequest(connection.get(), verb.c_str(), parts.objectName.c_str(),
                                                            nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                            parts.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!request) return fail(RequestStep::OpenRequest);
  // The notifications of the request are part of making it: without them it could not be waited for.
  const RequestEventsHold events;
  if (!events) return fail(RequestStep::OpenRequest, ERROR_NOT_ENOUGH_MEMORY);
  if (!events->attach(winHttp, request.get())) return fail(RequestStep::OpenRequest);

  // The wait for the response head has a time-out of its own (90 seconds unless set): it gets t as well,
  // so that every network phase is bounded by t (and by what is left of a total bound).
  RequestClock clock(timeoutMilliseconds(options.timeoutSeconds), options.totalTimeoutSeconds);
  if (!startPhase(winHttp, request.get(), clock)) return fail(RequestStep::SetTimeouts);

  if (!options.serverUser.empty() && !options.serverPassword.empty() &&
      !setCredentials(winHttp, request.get(), WINHTTP_AUTH_TARGET_SERVER, options.serverUser, options.serverPassword)) {
    return fail(RequestStep::SetServerCredentials);
  }
  if (!options.proxyUser.empty() && !options.proxyPassword.empty() &&
      !setCredentials(winHttp, request.get(), WINHTTP_AUTH_TARGET_PROXY, options.proxyUser, options.proxyPassword)) {
    return fail(RequestStep::SetProxyCredentials);
  }

  const DWORD cookieOption = options.cookies ? WINHTTP_OPTION_ENABLE_FEATURE : WINHTTP_OPTION_DISABLE_FEATURE;
  if (!setNumberOption(winHttp, request.get(), cookieOption, cookieOptionValue)) {
    return fail(RequestStep::SetCookieHandling);
  }
  if (options.disableRedirects &&
      !setNumberOption(winHttp, request.get(), WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_REDIRECTS)) {
    return fail(RequestStep::SetRedirects);
  }

  const std::wstring headers = toWide(requestHeaderBlock(options.extraHeaders, options.cookies));
  if (!winHttp.addRequestHeaders(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                 WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE)) {
    return fail(RequestStep::AddHeaders);
  }

  // WinHTTP reads the body it sends until the response has come, which may be after a bound has ended
  // the request: it sends the copy that the request's events keep.
  std::string& bodyToSend = events->requestBody();
  bodyToSend = options.postData;
  const DWORD bodyLength = static_cast<DWORD>(bodyToSend.size());
  void* body = bodyLength ? bodyToSend.data() : WINHTTP_NO_REQUEST_DATA;
  DWORD error = 0;
  events->begin();
  const BOOL sending =
      winHttp.sendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, bodyLength, bodyLength, 0);
  switch (awaitOperation(*events.get(), sending, clock, error)) {
    case Outcome::Done:
      break;
    case Outcome::Failed: {
      // A secure channel whose handshake the server leaves unfinished is a server that does not
      // respond, as a silent server behind a plain connection is: 712. A WinHTTP that bounds the
      // handshake by the time-outs says so by timing out once connected, before the request goes out.
      if (parts.secure && error == ERROR_WINHTTP_TIMEOUT && events->connected() && !events->requestSending()) {
        return fail(RequestStep::ReceiveResponse, error);
      }
      std::uint32_t problems = events->certificateProblems();
      // A secure channel refused without a word on why (Wine's WinHTTP says no more than that it
      // failed, for a refused certificate and for a handshake left unfinished alike): a handshake of
      // our own with the server finds out, within what is left of the bound. Through a proxy the
      // server is not ours to reach.
      if (parts.secure && !namedProxy && problems == 0 && refusedSecureChannel(error)) {
        const ServerHandshake handshake =
            checkServerHandshake(parts.hostName, parts.port,
                                 clock.bounded() ? clock.waitMilliseconds()
                                                 : static_cast<DWORD>(timeoutMilliseconds(options.timeoutSeconds)));
        if (handshake.stalled) {
          return fail(RequestStep::ReceiveResponse,
                      clock.expired() ? RequestFailureCode::BoundPassed : ERROR_WINHTTP_TIMEOUT);
        }
        if (handshake.closedUnanswered) return fail(RequestStep::SendRequest, RequestFailureCode::ClosedWithoutReply);
        problems = handshake.certificateProblems;
      }
      out.fail(RequestStep::SendRequest, error, problems);
      return {};
    }
    case Outcome::OutOfTime:
      // Part of the response may be read while sending: a bound that passes then is the server's silence.
      return fail(RequestStep::ReceiveResponse, RequestFailureCode::BoundPassed);
  }
  if (!startPhase(winHttp, request.get(), clock)) {
    return fail(RequestStep::ReceiveResponse, clock.expired() ? RequestFailureCode::BoundPassed : GetLastError());
  }
  events->begin();
  const BOOL receiving = winHttp.receiveResponse(request.get(), nullptr);
  if (awaitOperation(*events.get(), receiving, clock, error) != Outcome::Done) {
    // A reply WinHTTP cannot read as HTTP may be no reply at all: a connection closed before any byte.
    if (error == ERROR_WINHTTP_INVALID_SERVER_RESPONSE && !events->bytesReceived()) {
      error = RequestFailureCode::ClosedWithoutReply;
    }
    out.fail(RequestStep::ReceiveResponse, error, events->certificateProblems());
    return {};
  }

  // The header block is read before the body, since it tells how long the body must be; nothing is
  // written from it until the body is complete.
  std::optional<std::string> headerBlock = rawHeaderBlock(winHttp, request.get());
  if (!headerBlock) return {};
  // Some WinHTTPs (Wine's) take any first line with two spaces in it for a status line; a reply that
  // does not open with one is not HTTP, as other WinHTTPs report it.
  if (!httpStatusLine(*headerBlock)) return fail(RequestStep::ReceiveResponse, ERROR_WINHTTP_INVALID_SERVER_RESPONSE);

  std::string bodyBytes;
  const BodyFraming framing{promisedBodyLength(*headerBlock, options.method),
                            chunkedBody(*headerBlock, options.method)};
  switch (readBody(winHttp, request.get(), *events.get(), clock, framing, bodyBytes, error)) {
    case BodyEnd::Complete:
      break;
    case BodyEnd::CutShort:
      out.responseBytes = std::move(bodyBytes);
      return fail(RequestStep::ReadData, error);
    case BodyEnd::TooLarge:
      out.responseBytes = std::move(bodyBytes);
      return fail(RequestStep::HoldBody, 0);
    case BodyEnd::OutOfTime:
      out.responseBytes = std::move(bodyBytes);
      return fail(RequestStep::ReceiveResponse, RequestFailureCode::BoundPassed);
  }

  out.responseHeaders = std::move(*headerBlock);
  out.statusText = statusTextOf(out.responseHeaders);
  scanResponseHeaders(out.responseHeaders, out.returnedCookies, out.redirectLocation, options.cookies,
                      processPendingMessages);

  // The body is held once, in responseBytes; the text is read from it in place, so that a request
  // holds at most the body and its decoded text.
  out.responseBytes = std::move(bodyBytes);
  return decodeResponseText(bodyTextOf(out.responseBytes), out.responseBytes, charsetRegex, processPendingMessages);
}

}  // namespace

std::string webRequest(std::string_view url, const WebRequestOptions& options) {
  std::string result;
  // Every allocation failure (a reply too large for the memory left, in any step) fails the request,
  // with the handles closed by their owners on the way out; nothing is thrown to the caller.
  try {
    RegexObject charsetRegex;
    Outputs out(options);
    try {
      const WinHttpLibrary winHttp;
      result = runRequest(winHttp, url, options, out, charsetRegex);
    } catch (const std::exception&) {
      std::string().swap(result);
      out.fail(RequestStep::HoldBody, ERROR_NOT_ENOUGH_MEMORY);
    }
  } catch (const std::exception&) {
    // Not even the failure text could be stored.
  }
  processPendingMessages();
  return result;
}
