// The scan command and its worker thread.
//
// The worker touches the window only through sent messages (the status line and the two edit boxes),
// which the UI thread serves inside waitForWorker. LastResponse passes from the worker to the UI
// thread without a lock: the worker writes it last, and the UI thread reads it only after the wait has
// seen the worker end.
//
// Closing the window during a scan: the program's window ends the program there and then (endProgram,
// at once while a scan runs), leaving the worker to be ended by the system. A window destroyed
// otherwise posts WM_QUIT; waitForWorker sees it and stops waiting, runScan returns without touching
// the (destroyed) controls or LastResponse, and the program ends at once as well.
#include "app/scan/scan.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/results/creatureName.h"
#include "app/results/keptSort.h"
#include "app/results/rowsChanged.h"
#include "app/scan/fillResultRows.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/mapDataUrl.h"
#include "app/scan/scanTexts.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/phaseTimes.h"
#include "listview/cellColourRegistry.h"
#include "listview/cellColours.h"
#include "listview/redrawSuspended.h"
#include "net/messageLoop.h"
#include "net/requestText.h"
#include "net/webRequest.h"
#include "text/text.h"
#include "text/win32Handles.h"
#include "time/systemClock.h"

ScanCentreValue ScanCentre;
std::string LastResponse;
RequestOutcome LastRequest;

namespace {

// What the wait does with each message it takes (setScanMessageDelivery).
MessageDelivery DeliverMessage = translateAndDispatch;

// Set when a scan was given up while its worker still ran; that worker may still write LastResponse.
bool ScanAbandoned = false;
// That worker's thread, kept open so that the moment it ends can be known (tests wait for it), and the
// event it signals when its request starts.
KernelHandle AbandonedWorker;
KernelHandle AbandonedRequestStarting;

// True while runScan runs. The scan controls are disabled then, but a scan must never start inside
// another whatever the path (a key, a message sent by another program): there is one worker at most.
bool ScanRunning = false;

// The control that had the focus when the scan controls were locked. Disabling the focused button
// takes the focus away; unlocking gives it back, so that a keyboard user goes on where they were.
HWND FocusBeforeLock = nullptr;

// A scan's request for the centre given as two texts: what a worker is given and leaves behind. The
// worker owns nothing of it; whoever started the worker keeps it until the worker has ended (or, when
// the scan is abandoned, for as long as the program runs).
struct RequestJob {
  std::string latitudeText;
  std::string longitudeText;
  std::string reply;
  RequestOutcome outcome;
};
// The job of the worker of an abandoned scan of several requests: that worker may still write it.
std::unique_ptr<RequestJob> AbandonedJob;

// The map-data request for the centre given as these texts; its outcome in `outcome`.
std::string requestFor(const std::string& latitudeText, const std::string& longitudeText, RequestOutcome& outcome) {
  std::string status;
  std::string headers;
  std::string reason;
  std::string reply =
      webRequest(mapDataUrl(mapDataHost(), latitudeText, longitudeText), {.responseHeaders = &headers,
                                                                          .statusText = &status,
                                                                          .totalTimeoutSeconds = scanRequestSeconds(),
                                                                          .failureReason = &reason});
  outcome = {std::move(status), std::move(reason), headerFieldValue(headers, "Retry-After")};
  return reply;
}

DWORD WINAPI fetchMapDataFor(LPVOID parameter) {
  auto& job = *static_cast<RequestJob*>(parameter);
  // Nothing may leave a thread's body: an allocation failure here is a failed request.
  try {
    job.reply = requestFor(job.latitudeText, job.longitudeText, job.outcome);
  } catch (...) {
    job.reply.clear();
    job.outcome = {};
  }
  return 0;
}

// When the last scan's rows were filled in (lastScanSeconds).
std::int64_t LastScanSeconds = 0;

// Now, in whole seconds since 1970 UTC.
std::int64_t secondsNow() {
  const std::int64_t now = unixMillisecondsNow();
  return now >= 0 ? now / 1000 : (now - 999) / 1000;
}

// The bound of the scan's whole request; tests shorten it.
int ScanRequestSeconds = scanRequestBoundSeconds;

}  // namespace

void lockScanControls() {
  // A command locks before it starts the scan, which locks again: the first lock saw the focus.
  if (!FocusBeforeLock) FocusBeforeLock = GetFocus();
  for (const FormName& control : ScanControls) setControlEnabled(control, false);
}

void unlockScanControls() {
  for (const FormName& control : ScanControls) setControlEnabled(control, true);
  HWND focused = std::exchange(FocusBeforeLock, nullptr);
  if (focused && !GetFocus() && IsWindow(focused) && GetActiveWindow() == GetAncestor(focused, GA_ROOT)) {
    SetFocus(focused);
  }
}

DWORD WINAPI fetchMapData(LPVOID requestStarting) {
  // Nothing may leave a thread's body: an allocation failure here is a failed request.
  try {
    setControlText(StatusLabel, ScanStartedText);
    const std::string latitudeText = controlText(LatitudeEdit);
    const std::string longitudeText = controlText(LongitudeEdit);
    // The worker needs the UI thread no more: it may empty the list while the request goes out.
    if (requestStarting) SetEvent(static_cast<HANDLE>(requestStarting));
    RequestOutcome outcome;
    std::string reply = requestFor(latitudeText, longitudeText, outcome);
    LastRequest = std::move(outcome);
    LastResponse = std::move(reply);
  } catch (...) {
    LastResponse.clear();
    LastRequest = {};
  }
  return 0;
}

bool waitForWorker(HANDLE worker) { return waitDelivering(&worker, 1, DeliverMessage); }

void runScan() { runScan(ScanRows::EmptiedAtStart); }

void runScan(ScanRows rowsBefore) {
  if (ScanRunning) return;
  const ScanInProgress running;
  scanStarting();
  ScanCentre.latitude = textToNumber(controlText(LatitudeEdit));
  ScanCentre.longitude = textToNumber(controlText(LongitudeEdit));
  lockScanControls();

  // The worker sets the status line and reads the centre through the UI thread, then starts the
  // request; only then is the list emptied, so that the time the list view takes for it (it grows with
  // the square of the rows under Wine) overlaps the wait for the network instead of adding to it.
  KernelHandle requestStarting(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  KernelHandle worker(CreateThread(nullptr, 0, fetchMapData, requestStarting.get(), 0, nullptr));
  bool ended = true;
  if (worker) {
    // Until the request starts, the UI thread serves only what the worker sends it (the status line,
    // the edit-box reads): posted messages, timers and input wait, so that nothing sees the scan
    // started before the list has been emptied.
    const HANDLE startedOrEnded[] = {requestStarting ? requestStarting.get() : worker.get(), worker.get()};
    ended = waitServingSentMessages(startedOrEnded, 2);
  }
  const bool keepRows = rowsBefore == ScanRows::KeptUntilGoodReply;
  if (ended && !keepRows) deleteAllRows(ResultList);
  if (worker && ended) ended = waitForWorker(worker.get());
  markPhase("request");
  if (!ended) {
    ScanAbandoned = true;
    // The worker may still signal the event and write what a scan leaves behind: both handles stay
    // open, so that neither names another object by then.
    AbandonedWorker = std::move(worker);
    AbandonedRequestStarting = std::move(requestStarting);
    FocusBeforeLock = nullptr;
    return;
  }
  if (!worker) {
    // A worker that cannot be started counts as a failed request.
    LastResponse.clear();
    LastRequest = {};
  }

  // The rows and their colours go in without a repaint each; the list is painted once at the end.
  const RedrawSuspended quiet(controlWindow(ResultList));
  // A request that failed says so and why; its reply (an error page, or nothing) gives no rows. A
  // good reply is read for records, and one without any says that none are near.
  // The rows as they go in are the reading handed on: the cells just written are not read back.
  std::vector<ResultRowReading> rows;
  const bool succeeded = requestSucceeded(LastRequest.status);
  if (succeeded) {
    if (keepRows) deleteAllRows(ResultList);
    fillResultRows(LastResponse, &rows);
  } else {
    setControlText(StatusLabel, scanFailedText(LastRequest.status, LastRequest.reason));
  }
  // Rows kept from an earlier scan keep that scan's moment, and the order they were in.
  if (succeeded || !keepRows) LastScanSeconds = secondsNow();
  // With "保持排序" the rows come in the user's last sort rather than in the order of the reply.
  if (succeeded) sortAsTheUserLast(&rows);
  unlockScanControls();
  clearCellColours(controlWindow(ResultList));
  rowsChanged({.cause = RowsChange::Cause::Scan,
               .requestSucceeded = succeeded,
               .retryAfter = LastRequest.retryAfter,
               .centre = scanCentrePoint()},
              std::move(rows));
}

ScanInProgress::ScanInProgress() {
  ScanRunning = true;
  updateMainWindowPointer();
}

ScanInProgress::~ScanInProgress() {
  ScanRunning = false;
  updateMainWindowPointer();
}

bool requestMapDataAt(std::string_view latitudeText, std::string_view longitudeText, MapDataAnswer& answer) {
  answer = {};
  auto job = std::make_unique<RequestJob>();
  job->latitudeText = latitudeText;
  job->longitudeText = longitudeText;
  KernelHandle worker(CreateThread(nullptr, 0, fetchMapDataFor, job.get(), 0, nullptr));
  if (!worker) return true;  // a failed request, with no status text
  if (!waitForWorker(worker.get())) {
    ScanAbandoned = true;
    AbandonedWorker = std::move(worker);
    AbandonedJob = std::move(job);
    FocusBeforeLock = nullptr;
    return false;
  }
  answer.reply = std::move(job->reply);
  answer.request = std::move(job->outcome);
  return true;
}

void noteRowsFilled() { LastScanSeconds = secondsNow(); }

MessageDelivery scanMessageDelivery() { return DeliverMessage; }

GeoPoint scanCentrePoint() { return {ScanCentre.latitude, ScanCentre.longitude}; }

void setScanMessageDelivery(MessageDelivery deliver) { DeliverMessage = deliver; }

bool scanRunning() { return ScanRunning; }

bool scanCanStart() { return controlEnabled(ScanButton) && !ScanRunning; }

std::int64_t lastScanSeconds() { return LastScanSeconds; }

bool scanAbandoned() { return ScanAbandoned; }

bool abandonedWorkerEnded(DWORD milliseconds) {
  return AbandonedWorker && WaitForSingleObject(AbandonedWorker.get(), milliseconds) == WAIT_OBJECT_0;
}

int scanRequestSeconds() { return ScanRequestSeconds; }

void setScanRequestSeconds(int seconds) { ScanRequestSeconds = seconds; }

void loadScanRequestSeconds() {
  // A number is ASCII, so the C library's view of the environment is good enough here.
  const char* fromEnvironment = std::getenv("VANTELO_SCAN_REQUEST_SECONDS");
  if (!fromEnvironment) return;
  const std::string_view text(fromEnvironment);
  int seconds = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (problem == std::errc() && end == text.data() + text.size() && seconds >= 1 &&
      seconds <= scanRequestBoundSeconds) {
    setScanRequestSeconds(seconds);
  }
}

void releaseLastResponse() {
  std::string().swap(LastResponse);
  LastRequest = {};
}

void endProgram(int exitCode) {
  if (ScanAbandoned || ScanRunning) ExitProcess(static_cast<UINT>(exitCode));
  // What lives until exit: the cell colour registry, the last reply and the creature data text.
  releaseRegisteredLists();
  releaseLastResponse();
  releaseCreatureFileText();
  std::exit(exitCode);
}
