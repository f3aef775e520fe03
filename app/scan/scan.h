// The scan: runScan behind the Scan button and the navigation buttons, its worker fetchMapData, and
// the two values a scan leaves behind, ScanCentre and LastResponse.
//
// runScan runs on the UI thread and returns when the whole scan is done. One worker thread per scan
// fetches the map-data reply; the UI thread dispatches window messages meanwhile (waitForWorker), so
// the window stays live and the worker's label and edit-box messages are served.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/results/geoPoint.h"
#include "net/messageLoop.h"

struct ScanCentreValue {
  double latitude = 0;
  double longitude = 0;
};

// The centre of the last scan, read from the edit boxes; 0 until the first scan.
extern ScanCentreValue ScanCentre;

// ScanCentre as a place.
GeoPoint scanCentrePoint();

// The last map-data reply (GBK), empty at start-up and after a failed request. Written by the worker
// as its last action, read by the UI thread only after the worker has ended.
extern std::string LastResponse;

// What the last map-data request told besides its reply. Written by the worker just before
// LastResponse and read like it; emptied as a whole (`LastRequest = {}`) when there was no request.
struct RequestOutcome {
  // The status text ("200 OK", "503 Service Unavailable", or a numbered failure such as "711 ...").
  std::string status;
  // Why the request failed, as the request routine tells it ("无法连接服务器，连接被拒绝"); empty when it
  // succeeded or had nothing more to say.
  std::string reason;
  // The value of the reply's Retry-After header field, empty when it had none.
  std::string retryAfter;
};
extern RequestOutcome LastRequest;

// Runs one whole scan; does nothing when called while a scan is running. Its start and its end, after
// the fill, are told to the readers of the rows (app/results/rowsChanged.h), whoever started it; a scan
// given up because the program is ending does not end. The list is emptied when the request starts.
void runScan();

// What a scan does with the rows the list holds when it starts.
enum class ScanRows {
  // Emptied when the request starts, as runScan() does: the scan of 扫描, F5 and the navigation buttons.
  EmptiedAtStart,
  // Kept while the request runs and emptied only once the reply is known good; a failed request leaves
  // them in the list (its status line says why it failed), and lastScanSeconds stays theirs. For a scan
  // nobody asked for at that moment (watch mode's), which must not take away the rows the user sees.
  KeptUntilGoodReply,
};
void runScan(ScanRows rowsBefore);

// True when a scan by hand may start now: 扫描 is enabled and no scan runs.
bool scanCanStart();

// The moment the last scan's rows were filled in, in seconds since 1970 UTC (the calendar clock of
// time/systemClock.h); 0 before the first scan.
std::int64_t lastScanSeconds();

// True while runScan runs: the navigation commands then do nothing either.
bool scanRunning();

// The scan's request gives up with the 712 failure (an empty reply) when the whole reply has not come
// within this many seconds, whatever the server does (header lines or body bytes sent one at a time,
// or without end), so that no server can keep the scan controls locked. Each network phase keeps its
// own, shorter time-out as well.
inline constexpr int scanRequestBoundSeconds = 60;

// The bound in force (scanRequestBoundSeconds unless a test has set another).
int scanRequestSeconds();
void setScanRequestSeconds(int seconds);
// The bound shortened for a test by the environment variable VANTELO_SCAN_REQUEST_SECONDS (a whole
// number of seconds from 1 to scanRequestBoundSeconds); left as it is without it, or with anything
// else in it. It can only shorten the bound. (The command line reads it.)
void loadScanRequestSeconds();

// Disable / enable the six scan controls, in the order 按钮1 to 按钮6. The control that had the focus
// when they were locked gets it back when they are enabled again.
void lockScanControls();
void unlockScanControls();

// A scan of several requests (the area scan) makes them one at a time through this: the map-data
// request for the centre given as these texts, on a worker thread with the scan's bound, while the UI
// thread dispatches window messages (as waitForWorker does). True once the request has ended, its reply
// and outcome in `answer` (a worker that cannot be started gives a failed request); false when the
// program is ending first: the scan is then abandoned as runScan abandons one (scanAbandoned), and its
// caller must return without touching the window.
struct MapDataAnswer {
  std::string reply;
  RequestOutcome request;
};
bool requestMapDataAt(std::string_view latitudeText, std::string_view longitudeText, MapDataAnswer& answer);

// Marks a scan as running, for a scan that is not runScan's (the area scan): while it lives
// scanRunning() is true, runScan does nothing and the pointer over the window is the wait pointer.
class ScanInProgress {
 public:
  ScanInProgress();
  ~ScanInProgress();
  ScanInProgress(const ScanInProgress&) = delete;
  ScanInProgress& operator=(const ScanInProgress&) = delete;
};

// A scan that is not runScan's has filled the list: lastScanSeconds becomes now.
void noteRowsFilled();

// How the scan's waits hand on messages (setScanMessageDelivery), for a scan's other waits.
MessageDelivery scanMessageDelivery();

// Body of the worker thread: sets the status line, reads both edit boxes, requests the map data and
// stores the reply in LastResponse. `requestStarting`, when not null, is an event that the worker sets
// once it has read the edit boxes, just before the request: from then on it sends the UI thread nothing.
DWORD WINAPI fetchMapData(LPVOID requestStarting);

// Dispatches the UI thread's messages until `worker` has ended; true then. False when the program is
// ending (WM_QUIT is waiting in the queue) before the worker has ended: the scan is abandoned.
bool waitForWorker(HANDLE worker);

// How the wait hands on each message it takes from the queue: the program's own delivery
// (dispatchUiMessage of app/uiMessage.h), handed in by the main window when it is made, so that the
// keyboard works the same during a scan as between scans. Until then, translated and dispatched.
void setScanMessageDelivery(MessageDelivery deliver);

// True when a scan was abandoned because the window was closed while its worker was still running.
// The program must then end without waiting for the worker and without releasing what the worker
// may still write (endProgram does that).
bool scanAbandoned();

// Waits up to `milliseconds` for the worker of an abandoned scan to end; true once it has (after which
// what it wrote may be read). False when no scan was abandoned.
bool abandonedWorkerEnded(DWORD milliseconds);

// Ends the program with `exitCode`: at once when a scan was abandoned or is still running (the window
// closed in the middle of it: the system ends the worker first, so nothing it might still write is
// released under it), otherwise after releasing LastResponse and the creature data text.
[[noreturn]] void endProgram(int exitCode);

// Releases LastResponse and LastRequest (the exit step; also used by tests between windows).
void releaseLastResponse();
