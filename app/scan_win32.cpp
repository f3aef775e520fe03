// The scan command and its worker thread.
//
// The worker touches the window only through sent messages (the status line and the two edit boxes),
// which the UI thread serves inside waitForWorker. LastResponse passes from the worker to the UI
// thread without a lock: the worker writes it last, and the UI thread reads it only after the wait has
// seen the worker end.
//
// Closing the window during a scan: the window's destruction posts WM_QUIT; waitForWorker sees it and
// stops waiting, runScan returns without touching the (destroyed) controls or LastResponse, and the
// program ends at once (endProgram), leaving the worker to be ended by the system.
#include "app/scan.h"

#include <cstdlib>

#include "app/controls.h"
#include "app/creatureName.h"
#include "app/fillResultRows.h"
#include "app/highlightWatchedRows.h"
#include "app/mapDataHost.h"
#include "app/mapDataUrl.h"
#include "app/scanTexts.h"
#include "listview/cellColourRegistry.h"
#include "listview/cellColours.h"
#include "net/webRequest.h"
#include "text/text.h"
#include "text/win32Handles.h"

ScanCentreValue ScanCentre;
std::string LastResponse;

namespace {

// Set when a scan was given up while its worker still ran; that worker may still write LastResponse.
bool ScanAbandoned = false;

// Set while runScan runs.
bool ScanRunning = false;

// The bound of the scan's whole request; tests shorten it.
int ScanRequestSeconds = scanRequestBoundSeconds;

// Takes and dispatches waiting messages until the queue is empty; false when the next one is
// WM_QUIT, which stays in the queue for the message loop.
bool dispatchWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return false;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) break;
    if (message.message == WM_QUIT) {
      // It arrived between the two looks: put it back for the message loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace

void lockScanControls() {
  for (const FormName& control : ScanControls) setControlEnabled(control, false);
}

void unlockScanControls() {
  for (const FormName& control : ScanControls) setControlEnabled(control, true);
}

DWORD WINAPI fetchMapData(LPVOID /*unused*/) {
  // Nothing may leave a thread's body: an allocation failure here is a failed request.
  try {
    setControlText(StatusLabel, ScanStartedText);
    const std::string latitudeText = controlText(LatitudeEdit);
    const std::string longitudeText = controlText(LongitudeEdit);
    std::string reply = webRequest(mapDataUrl(mapDataHost(), latitudeText, longitudeText),
                                   {.totalTimeoutSeconds = scanRequestSeconds()});
    LastResponse = std::move(reply);
  } catch (...) {
    LastResponse.clear();
  }
  return 0;
}

bool waitForWorker(HANDLE worker) {
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &worker, FALSE, INFINITE, 0xFF);
    if (woken == WAIT_OBJECT_0) return true;
    if (woken == WAIT_FAILED) return false;
    // A WM_QUIT already in the queue would not wake the wait again: the program is ending.
    if (!dispatchWaitingMessages()) return false;
  }
}

namespace {

void runOneScan() {
  ScanCentre.latitude = textToNumber(controlText(LatitudeEdit));
  ScanCentre.longitude = textToNumber(controlText(LongitudeEdit));
  lockScanControls();
  deleteAllRows(ResultList);

  const KernelHandle worker(CreateThread(nullptr, 0, fetchMapData, nullptr, 0, nullptr));
  if (worker) {
    const bool ended = waitForWorker(worker.get());
    if (!ended) {
      ScanAbandoned = true;
      return;
    }
  } else {
    // A worker that cannot be started counts as a failed request.
    LastResponse.clear();
  }

  fillResultRows(LastResponse);
  unlockScanControls();
  clearCellColours(controlWindow(ResultList));
  highlightWatchedRows();
}

}  // namespace

void runScan() {
  // One scan at a time: a click that reaches runScan while a scan waits (a message sent to the disabled
  // button, a key) is dropped.
  if (ScanRunning) return;
  ScanRunning = true;
  runOneScan();
  ScanRunning = false;
}

bool scanRunning() { return ScanRunning; }

bool scanAbandoned() { return ScanAbandoned; }

int scanRequestSeconds() { return ScanRequestSeconds; }

void setScanRequestSeconds(int seconds) { ScanRequestSeconds = seconds; }

void releaseLastResponse() { std::string().swap(LastResponse); }

void endProgram(int exitCode) {
  if (ScanAbandoned) ExitProcess(static_cast<UINT>(exitCode));
  // What lives until exit: the cell colour registry, the last reply and the creature data text.
  releaseRegisteredLists();
  releaseLastResponse();
  releaseCreatureFileText();
  std::exit(exitCode);
}
