// The area scan on the UI thread. Its points are asked one at a time through requestMapDataAt (the
// scan's request with its bound, on a worker thread while the UI thread dispatches messages); between
// two requests the UI thread waits out the pause (app/area/areaPacing.h) on a waitable timer, still
// dispatching, and a stop ends that wait at once. Each answer's records are merged (app/area/areaMerge.h)
// and only the new rows go into the list, at its end.
//
// Closing the window during the area: the wait that is running (a request's or a pause's) sees
// WM_QUIT and returns at once; a request in flight is abandoned as the one-point scan abandons its
// own (the program ends without waiting for its worker), a pause simply ends, and nothing of the
// destroyed window is touched on the way out.
#include "app/area/areaScan.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "app/area/areaGrid.h"
#include "app/area/areaMerge.h"
#include "app/area/areaPacing.h"
#include "app/area/areaTexts.h"
#include "app/commands/commandTexts.h"
#include "app/results/creatureName.h"
#include "app/results/keptSort.h"
#include "app/results/rowsChanged.h"
#include "app/scan/fillResultRows.h"
#include "app/scan/retryAfter.h"
#include "app/scan/scan.h"
#include "app/scan/scanTexts.h"
#include "app/ui/answerSentMessages.h"
#include "app/ui/controls.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/messageBox.h"
#include "app/ui/taskbarProgress.h"
#include "listview/cellColours.h"
#include "listview/redrawSuspended.h"
#include "net/messageLoop.h"
#include "text/text.h"
#include "text/win32Handles.h"
#include "time/systemClock.h"

namespace {

constexpr unsigned IconError = 16;  // MB_ICONERROR, with the OK button

// What the area scan keeps while the program runs.
struct AreaState {
  int lastSide = AreaSides[0];
  // The area running now, or the last one.
  std::unique_ptr<AreaRun> run;
  bool running = false;
  // Set by a stop while the area runs; it ends a pause at once.
  KernelHandle stopped;
  std::string refusal;
};
AreaState Area;

// How a wait between two requests ended.
enum class PauseEnd { Elapsed, Stopped, ProgramEnding };

// Waits `milliseconds` while the window answers, or until the area is stopped.
PauseEnd pause(std::int64_t milliseconds) {
  if (milliseconds <= 0) return PauseEnd::Elapsed;
  KernelHandle timer(CreateWaitableTimerW(nullptr, TRUE, nullptr));
  LARGE_INTEGER due{};
  due.QuadPart = -milliseconds * 10000;  // relative, in steps of 100 ns
  if (!timer || !SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) {
    // Without a timer the pause is still kept: in short sleeps, the window answering between them.
    const std::int64_t until = tickMillisecondsNow() + milliseconds;
    while (tickMillisecondsNow() < until) {
      if (!deliverWaitingMessages(scanMessageDelivery())) return PauseEnd::ProgramEnding;
      if (Area.run && Area.run->stopped()) return PauseEnd::Stopped;
      Sleep(10);
    }
    return PauseEnd::Elapsed;
  }
  // The stop's event when there is one (a stop without it is seen when the timer is due).
  const HANDLE ends[] = {timer.get(), Area.stopped.get()};
  if (!waitDelivering(ends, Area.stopped ? 2 : 1, scanMessageDelivery()) && !(Area.run && Area.run->stopped())) {
    return PauseEnd::ProgramEnding;
  }
  return Area.run && Area.run->stopped() ? PauseEnd::Stopped : PauseEnd::Elapsed;
}

// The rows of the area so far, as they went into the list.
struct AreaRows {
  AreaMerge merge;
  std::vector<ResultRowReading> rows;
  // The rows the readers have been told of.
  std::size_t told = 0;
  int unknownIds = 0;
  bool unknownBoxShown = false;
  bool patternBoxShown = false;
};

// Puts the new rows of one point's reply at the end of the list; their names are looked up as the
// one-point scan looks them up, the box about an unknown ID shown once in the whole area.
void addPointRows(std::string_view reply, AreaRows& area) {
  ReplyRecords read = readReplyRecords(reply);
  if (!read.readable && !area.patternBoxShown) {
    area.patternBoxShown = true;
    showMessage(RecordPatternFailedText, IconError);
  }
  std::vector<bool> unknown(read.rows.size(), false);
  for (std::size_t index : read.unknown) unknown[index] = true;
  const RedrawSuspended quiet(controlWindow(ResultList));
  // The window answers sent messages meanwhile, as during the one-point scan's fill.
  SentMessageAnswerer keepAnswering;
  for (std::size_t k = 0; k < read.rows.size(); ++k) {
    keepAnswering();
    ResultRowReading& row = read.rows[k];
    if (!area.merge.admit(row.cells)) continue;
    if (unknown[k]) {
      ++area.unknownIds;
      if (!area.unknownBoxShown) {
        area.unknownBoxShown = true;
        const RedrawResumed shown(controlWindow(ResultList));
        lookupCreatureName(row.cells.creatureId);  // its box; the name cell shows the ID, as it gives
      }
    }
    ResultRow cells = row.cells;
    appendRowWithCells(ResultList, cellsInColumnOrder(std::move(cells)),
                       static_cast<std::intptr_t>(row.disappears.form));
    area.rows.push_back(std::move(row));
  }
}

// The readers are told of the rows the last point added (rowsAdded: each point costs its own rows, not
// the whole list again); at the end, when the user has sorted the list meanwhile, of the list as it is.
void tellRows(const RowsChange& change, AreaRows& area) {
  // The colours go in without a repaint each; the list is painted once at the end.
  const RedrawSuspended quiet(controlWindow(ResultList));
  rowsAdded(change, std::span<const ResultRowReading>(area.rows).subspan(area.told));
  area.told = area.rows.size();
}

void tellListAsItIs(const RowsChange& change) {
  const RedrawSuspended quiet(controlWindow(ResultList));
  clearCellColours(controlWindow(ResultList));
  rowsChanged(change);
}

std::optional<std::int64_t> retryAfterOf(const RequestOutcome& request) {
  if (request.retryAfter.empty()) return std::nullopt;
  return retryAfterMilliseconds(request.retryAfter, unixMillisecondsNow());
}

// The area itself, once its centre has been accepted. False when the program is ending.
bool scanArea(AreaRun& run, GeoPoint centre) {
  AreaRows area;
  AreaPacing pacing;
  TaskbarProgress progress(mainWindow());
  const int sortsAtStart = sortsSoFar();
  std::string lastRetryAfter;
  std::string lastStatus;
  std::string lastReason;
  std::vector<CoveredSquare> covered = run.coverage();
  // The squares shown from the start: the radar shows what the area will cover.
  tellRows({.cause = RowsChange::Cause::AreaPoint, .centre = centre, .covered = covered}, area);
  while (const std::optional<std::size_t> next = run.nextPoint()) {
    const AreaProgress shown{static_cast<int>(*next) + 1, run.total(), static_cast<int>(area.rows.size()), 0};
    if (const std::int64_t wait = pacing.waitAt(tickMillisecondsNow()); wait > 0) {
      AreaProgress waiting = shown;
      if (pacing.serverAskedToWait()) waiting.waitSeconds = (wait + 999) / 1000;
      setControlText(StatusLabel, areaProgressText(waiting));
      const PauseEnd end = pause(wait);
      if (end == PauseEnd::ProgramEnding) return false;
      if (end == PauseEnd::Stopped) break;
    }
    const AreaPoint& point = run.points()[*next];
    setControlText(StatusLabel, areaProgressText(shown));
    MapDataAnswer answer;
    if (!requestMapDataAt(point.latitudeText, point.longitudeText, answer)) return false;
    pacing.requestEnded(tickMillisecondsNow(), retryAfterOf(answer.request));
    lastRetryAfter = answer.request.retryAfter;
    if (requestSucceeded(answer.request.status)) {
      addPointRows(answer.reply, area);
      run.pointAnswered(*next);
    } else {
      lastStatus = answer.request.status;
      lastReason = answer.request.reason;
      run.pointFailed(*next, scanFailedText(answer.request.status, answer.request.reason));
    }
    std::string().swap(answer.reply);
    progress.show(run.answered() + run.failed(), run.total(), run.failed() > 0);
    covered = run.coverage();
    tellRows({.cause = RowsChange::Cause::AreaPoint, .centre = centre, .covered = covered}, area);
  }

  AreaOutcome outcome;
  outcome.rows = static_cast<int>(area.rows.size());
  outcome.unknownIds = area.unknownIds;
  outcome.answered = run.answered();
  outcome.failed = run.failed();
  outcome.total = run.total();
  outcome.stopped = run.stoppedEarly();
  outcome.lastStatus = lastStatus;
  outcome.lastReason = lastReason;
  noteRowsFilled();
  unlockScanControls();
  setControlText(StatusLabel, areaSummaryText(outcome));
  const RowsChange end{.cause = RowsChange::Cause::Scan,
                       .requestSucceeded = run.answered() > 0,
                       .retryAfter = lastRetryAfter,
                       .centre = centre,
                       .covered = covered};
  // With "保持排序" the merged rows come in the user's last sort. When nobody sorted the list while the
  // area ran and they stay in the order they went in, the readers have every row already; else the
  // list is read again (`area.rows` follows the list's order only while nobody sorted it meanwhile).
  if (sortsSoFar() != sortsAtStart) {
    sortAsTheUserLast();
    tellListAsItIs(end);
  } else if (!sortAsTheUserLast(&area.rows)) {
    tellRows(end, area);
  } else {
    const RedrawSuspended quiet(controlWindow(ResultList));
    clearCellColours(controlWindow(ResultList));
    rowsChanged(end, area.rows);
  }
  return true;
}

}  // namespace

bool runAreaScan(int side) {
  if (scanRunning()) return false;
  if (std::find(std::begin(AreaSides), std::end(AreaSides), side) == std::end(AreaSides)) return false;
  Area.lastSide = side;
  const std::string latitudeText = controlText(LatitudeEdit);
  const std::string longitudeText = controlText(LongitudeEdit);
  Area.refusal = areaCentreProblem(latitudeText, longitudeText);
  if (!Area.refusal.empty()) {
    setControlText(StatusLabel, Area.refusal);
    return false;
  }
  const GeoPoint centre = areaCentreOf(latitudeText, longitudeText);
  std::vector<AreaPoint> points = areaGrid(centre, side, CentreStep);
  if (points.empty()) return false;

  const ScanInProgress running;
  scanStarting();
  ScanCentre.latitude = centre.latitude;
  ScanCentre.longitude = centre.longitude;
  lockScanControls();
  deleteAllRows(ResultList);
  Area.run = std::make_unique<AreaRun>(std::move(points), CentreStep);
  Area.stopped.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Area.running = true;
  // The rows, colours and texts of a window being destroyed are not touched again: an area given up
  // because the program is ending simply returns.
  bool ended = false;
  try {
    ended = scanArea(*Area.run, centre);
  } catch (const std::exception&) {
    // Memory ran out part way: the area ends with what the list has, and its end is told as a scan's
    // (watch mode waits for it).
    ended = true;
    unlockScanControls();
    setControlText(StatusLabel, NoCreaturesText);
    clearCellColours(controlWindow(ResultList));
    rowsChanged({.cause = RowsChange::Cause::Scan, .centre = centre});
  }
  Area.running = false;
  Area.stopped.reset();
  (void)ended;
  return true;
}

int lastAreaSide() { return Area.lastSide; }

void setLastAreaSide(int side) {
  if (std::find(std::begin(AreaSides), std::end(AreaSides), side) != std::end(AreaSides)) Area.lastSide = side;
}

bool areaScanRunning() { return Area.running; }

void stopAreaScan() {
  if (!Area.running || !Area.run) return;
  Area.run->stop();
  if (Area.stopped) SetEvent(Area.stopped.get());
}

const AreaRun* lastAreaRun() { return Area.run.get(); }

const std::string& lastAreaRefusal() { return Area.refusal; }
