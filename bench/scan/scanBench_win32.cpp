// scan-bench.exe: the scan under Wine against its peers, in one process and in alternating pairs.
//
//   scan-bench.exe pairs NAME HOST REPETITIONS [WATCH_LIST_FILE]
//       One warm-up scan gives the rows that the bare list inserts; then each repetition times one
//       scan (from the click on Scan to the last row, painted: the emptying of the previous rows
//       included) and one bare list's emptying of its previous rows and fill with those rows, the
//       order swapped every other pair:  "pair NAME SCAN_SECONDS BARE_SECONDS", and the scan alone as
//       "seconds scan.recordsROWS.seconds SCAN_SECONDS". A watch-list file (UTF-8) is put into the
//       watch-list box first, as if loaded at start-up.
//   scan-bench.exe first HOST
//       The program's start-up (the window, and the preparation of the first request that start-up
//       starts), a moment for the user to reach the button, then the first scan of the process, and
//       after some seconds with its rows in the list, a second one, as a user clicks again:
//       "pair scan.first_click.ratio_vs_spaced_repeat FIRST_SECONDS SECOND_SECONDS".
//   scan-bench.exe radar HOST REPETITIONS
//       After one scan, scans with the radar open and with it closed in alternating pairs, each timed
//       from the click to the painted list and radar:
//       "pair scan.recordsROWS.radar_open.ratio_vs_closed OPEN CLOSED"; then the radar opened with
//       those rows, to its window painted: "seconds radar.openROWS.seconds SECONDS"; then every row
//       selected at once with the radar open (Ctrl+A), to the list and the radar painted:
//       "seconds select_all.rowsROWS.radar_open.seconds SECONDS", and a click on one row after it
//       (which selects that row alone): "seconds select_all.rowsROWS.click.seconds SECONDS".
//   scan-bench.exe sort HOST REPETITIONS
//       After one scan, clicks on the header of the disappear time and of the ID in alternating pairs,
//       each timed to the painted list:  "pair sort.timeROWS.ratio_vs_id TIME_SECONDS ID_SECONDS";
//       then the same pairs without the fitting of the columns that the time's click does after its
//       sort ("pair sort.timeROWS.without_autosize.ratio_vs_id ...").
//   scan-bench.exe watched HOST REPETITIONS
//       The same scan with every row watched (the watch list names every creature of the creature file)
//       and with none watched (an empty watch list), in alternating pairs, each timed from the click to
//       the painted list: "pair scan.recordsROWS.all_watched.ratio_vs_none_watched ALL NONE"; then a
//       header click on the ID under both watch lists ("pair sort.idROWS.all_watched.ratio_vs_none_watched").
//   scan-bench.exe once HOST ROWS_FILE
//       A warm-up scan, the rows written to ROWS_FILE (UTF-8, one row a line, cells separated by tabs),
//       and one timed scan:  "scan SECONDS".
//
// HOST is a map-data server whose every reply is the same (the simulator with a fixed clock). The
// windows are shown, as a user would see them, and each is painted before its clock stops.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/multiSelect.h"
#include "app/commands/windowCommands.h"
#include "app/mainWindow.h"
#include "app/radar/radarWindow.h"
#include "app/results/creatureName.h"
#include "app/results/rowsChanged.h"
#include "app/scan/mapDataHost.h"
#include "app/scan/scan.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "app/ui/messageBox.h"
#include "app/ui/programFiles.h"
#include "bench/benchClock.h"
#include "bench/scan/plainListFill.h"
#include "listview/cellColours.h"
#include "listview/redrawSuspended.h"
#include "listview/sortByColumn.h"
#include "net/requestWarmUp.h"
#include "text/codePage.h"

namespace {

int UnexpectedBoxes = 0;

// The columns whose header clicks the sort pairs compare.
constexpr int IdColumn = 0;
constexpr int TimeColumn = 4;

double secondsNow() { return benchMilliseconds() / 1000; }

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Lets messages through for `seconds`, as an idle window would.
void idle(double seconds) {
  const double until = secondsNow() + seconds;
  while (secondsNow() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pump();
  }
}

// One scan through the Scan button; returns its seconds, the list painted, and the radar when it is open.
double timedScan() {
  pump();
  const double started = secondsNow();
  SendMessageW(controlWindow(ScanButton), BM_CLICK, 0, 0);
  UpdateWindow(controlWindow(ResultList));
  if (radarOpen()) UpdateWindow(radarWindow());
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

// One click on a column header of the result list; returns its seconds, the list painted.
double timedHeaderClick(int column) {
  pump();
  const double started = secondsNow();
  onResultHeaderClicked(column);
  UpdateWindow(controlWindow(ResultList));
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

// What a header click does without fitting the columns afterwards: the colours dropped, the sort of
// the column's kind, the rows read again and the colours painted, with one repaint.
double timedSortWithoutAutoSize(int column, int kind) {
  HWND list = controlWindow(ResultList);
  pump();
  const double started = secondsNow();
  {
    const RedrawSuspended quiet(list);
    clearCellColours(list);
    sortByColumn(list, column, kind, false);
    rowsChanged({.cause = RowsChange::Cause::Sort, .centre = scanCentrePoint()});
  }
  UpdateWindow(list);
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

using Rows = std::vector<std::array<std::wstring, 5>>;

Rows listRows() {
  Rows rows(static_cast<std::size_t>(rowCount(ResultList)));
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (int column = 0; column < 5; ++column)
      rows[row][static_cast<std::size_t>(column)] = toWide(cellText(ResultList, static_cast<int>(row), column));
  return rows;
}

// The bare list's emptying of its previous rows and its fill, as a scan does both.
double timedPlainFill(PlainListFill& plain, const Rows& rows) {
  pump();
  const double started = secondsNow();
  plain.clear();
  plain.fill(rows);
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

// The first scan of a host: the rows, or an exit when there are none.
Rows warmUpScan(const std::string& host) {
  setMapDataHost(host);
  timedScan();  // the connection, the creature file, the code paths
  Rows rows = listRows();
  if (rows.empty()) {
    std::fprintf(stderr, "scan-bench: no rows from %s: %s\n", host.c_str(),
                 gbkToUtf8(controlText(StatusLabel)).c_str());
    ExitProcess(1);
  }
  return rows;
}

void checkRowCount(const Rows& rows) {
  if (static_cast<std::size_t>(rowCount(ResultList)) == rows.size()) return;
  std::fprintf(stderr, "scan-bench: the row count changed\n");
  ExitProcess(1);
}

std::string fileText(const wchar_t* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void printPair(const std::string& name, double first, double second) {
  std::printf("pair %s %.6f %.6f\n", name.c_str(), first, second);
  std::fflush(stdout);
}

void runPairs(HINSTANCE instance, const std::string& name, const std::string& host, int repetitions,
              const wchar_t* watchFile) {
  if (watchFile) setControlText(WatchListEdit, utf8ToGbk(fileText(watchFile)));
  PlainListFill plain(instance);
  const Rows rows = warmUpScan(host);
  plain.fill(rows);  // so that its first timed fill, like the scan, empties a full list
  const std::string secondsName =
      "scan.records" + std::to_string(rows.size()) + (watchFile ? ".watch" : "") + ".seconds";
  for (int k = 0; k < repetitions; ++k) {
    double scan = 0, fill = 0;
    if (k % 2 == 0) {
      scan = timedScan();
      fill = timedPlainFill(plain, rows);
    } else {
      fill = timedPlainFill(plain, rows);
      scan = timedScan();
    }
    printPair(name, scan, fill);
    std::printf("seconds %s %.6f\n", secondsName.c_str(), scan);
    checkRowCount(rows);
  }
}

void runFirstClick(const std::string& host) {
  setMapDataHost(host);
  idle(1.0);  // the user finds the button
  const double first = timedScan();
  const std::size_t rows = static_cast<std::size_t>(rowCount(ResultList));
  idle(3.0);  // the user reads the rows, then clicks again
  const double second = timedScan();
  if (rows == 0) {
    std::fprintf(stderr, "scan-bench: no rows from %s\n", host.c_str());
    ExitProcess(1);
  }
  printPair("scan.first_click.ratio_vs_spaced_repeat", first, second);
}

double timedRadarOpening() {
  closeRadar();
  pump();
  const double started = secondsNow();
  openRadar();
  UpdateWindow(radarWindow());
  const double seconds = secondsNow() - started;
  pump();
  return seconds;
}

void runRadar(const std::string& host, int repetitions) {
  const Rows rows = warmUpScan(host);
  const std::string count = std::to_string(rows.size());
  openRadar();  // the window made, its first painting
  UpdateWindow(radarWindow());
  timedScan();
  closeRadar();
  const auto withRadar = [](bool open) {
    if (open) {
      openRadar();
    } else {
      closeRadar();
    }
    return timedScan();
  };
  for (int k = 0; k < repetitions; ++k) {
    double open = 0, closed = 0;
    if (k % 2 == 0) {
      open = withRadar(true);
      closed = withRadar(false);
    } else {
      closed = withRadar(false);
      open = withRadar(true);
    }
    printPair("scan.records" + count + ".radar_open.ratio_vs_closed", open, closed);
    checkRowCount(rows);
  }
  timedRadarOpening();
  for (int k = 0; k < repetitions; ++k) {
    std::printf("seconds radar.open%s.seconds %.6f\n", count.c_str(), timedRadarOpening());
  }
  // Ctrl+A with several rows selectable, the radar open: from the command to the list and the radar
  // painted, one row selected before each.
  setSeveralRowsSelectable(true);
  for (int k = 0; k < repetitions; ++k) {
    selectRow(ResultList, 0);
    UpdateWindow(controlWindow(ResultList));
    UpdateWindow(radarWindow());
    pump();
    const double started = secondsNow();
    selectAllRows();
    UpdateWindow(controlWindow(ResultList));
    UpdateWindow(radarWindow());
    std::printf("seconds select_all.rows%s.radar_open.seconds %.6f\n", count.c_str(), secondsNow() - started);
    pump();
    // Then a click on the second row, which selects it alone.
    HWND list = controlWindow(ResultList);
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    const double clicked = secondsNow();
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    pump();
    UpdateWindow(list);
    UpdateWindow(radarWindow());
    std::printf("seconds select_all.rows%s.click.seconds %.6f\n", count.c_str(), secondsNow() - clicked);
    if (SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) != 1) {
      std::fprintf(stderr, "scan-bench: the click did not select one row\n");
      ExitProcess(1);
    }
    pump();
  }
  selectRow(ResultList, 0);
  setSeveralRowsSelectable(false);
  closeRadar();
}

void runSort(const std::string& host, int repetitions) {
  const Rows rows = warmUpScan(host);
  const std::string name = "sort.time" + std::to_string(rows.size()) + ".ratio_vs_id";
  timedHeaderClick(TimeColumn);  // the first sort's image list and code paths
  for (int k = 0; k < repetitions; ++k) {
    double time = 0, id = 0;
    if (k % 2 == 0) {
      time = timedHeaderClick(TimeColumn);
      id = timedHeaderClick(IdColumn);
    } else {
      id = timedHeaderClick(IdColumn);
      time = timedHeaderClick(TimeColumn);
    }
    printPair(name, time, id);
    checkRowCount(rows);
  }
  // The same without the fitting of every column that a click on the time's header does after its
  // sort (LVSCW_AUTOSIZE_USEHEADER measures every cell of every column): the sorts alone.
  const std::string sortsAlone = "sort.time" + std::to_string(rows.size()) + ".without_autosize.ratio_vs_id";
  for (int k = 0; k < repetitions; ++k) {
    double time = 0, id = 0;
    if (k % 2 == 0) {
      time = timedSortWithoutAutoSize(TimeColumn, DateTimeOrder);
      id = timedSortWithoutAutoSize(IdColumn, TenThousandthsOrder);
    } else {
      id = timedSortWithoutAutoSize(IdColumn, TenThousandthsOrder);
      time = timedSortWithoutAutoSize(TimeColumn, DateTimeOrder);
    }
    printPair(sortsAlone, time, id);
  }
}

// A watch list that names every creature of the creature file next to the program, one a line.
std::string everyCreatureName() {
  const std::string file = readProgramFile(CreatureFileName);
  std::string names;
  for (std::size_t from = 0; from < file.size();) {
    std::size_t end = file.find("\r\n", from);
    if (end == std::string::npos) end = file.size();
    const std::string_view line = std::string_view(file).substr(from, end - from);
    if (const std::size_t separator = line.find("----"); separator != std::string_view::npos) {
      names.append(line.substr(separator + 4)).append("\r\n");
    }
    from = end + 2;
  }
  return names;
}

void runWatched(const std::string& host, int repetitions) {
  const std::string everyName = everyCreatureName();
  const Rows rows = warmUpScan(host);
  const std::string count = std::to_string(rows.size());
  const auto underWatchList = [](const std::string& watchText, auto timed) {
    setControlText(WatchListEdit, watchText);
    return timed();
  };
  for (const bool sort : {false, true}) {
    const std::string name = (sort ? "sort.id" : "scan.records") + count + ".all_watched.ratio_vs_none_watched";
    const auto timed = [sort] { return sort ? timedHeaderClick(IdColumn) : timedScan(); };
    for (int k = 0; k < repetitions; ++k) {
      double all = 0, none = 0;
      if (k % 2 == 0) {
        all = underWatchList(everyName, timed);
        none = underWatchList("", timed);
      } else {
        none = underWatchList("", timed);
        all = underWatchList(everyName, timed);
      }
      printPair(name, all, none);
      checkRowCount(rows);
    }
  }
}

void runOnce(const std::string& host, const wchar_t* rowsFile) {
  const Rows rows = warmUpScan(host);
  {
    std::ofstream out(rowsFile, std::ios::binary);
    for (const auto& cells : rows) {
      for (std::size_t column = 0; column < cells.size(); ++column) {
        out << (column ? "\t" : "") << gbkToUtf8(fromWide(cells[column]));
      }
      out << "\n";
    }
  }
  std::printf("scan %.6f\n", timedScan());
  checkRowCount(rows);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  const bool known = (mode == L"pairs" && (argc == 5 || argc == 6)) || (mode == L"first" && argc == 3) ||
                     (mode == L"sort" && argc == 4) || (mode == L"watched" && argc == 4) ||
                     (mode == L"once" && argc == 4) || (mode == L"radar" && argc == 4);
  if (!known) {
    std::fprintf(stderr,
                 "usage: scan-bench.exe pairs NAME HOST REPETITIONS [WATCH_LIST_FILE] | first HOST |"
                 " sort HOST REPETITIONS | watched HOST REPETITIONS | once HOST ROWS_FILE |"
                 " radar HOST REPETITIONS\n");
    return 2;
  }
  setMessageAnswerer([](std::string_view, unsigned) {
    ++UnexpectedBoxes;
    return IDOK;
  });
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // As the program's start-up does: the preparation of the first request goes on beside the window.
  prepareWebRequests();
  HWND window = createMainWindow(instance);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  setControlText(LatitudeEdit, "37.807976");
  setControlText(LongitudeEdit, "-122.475876");

  if (mode == L"pairs") {
    runPairs(instance, fromWide(argv[2]), fromWide(argv[3]), std::max(1, _wtoi(argv[4])),
             argc == 6 ? argv[5] : nullptr);
  } else if (mode == L"first") {
    runFirstClick(fromWide(argv[2]));
  } else if (mode == L"sort") {
    runSort(fromWide(argv[2]), std::max(1, _wtoi(argv[3])));
  } else if (mode == L"radar") {
    runRadar(fromWide(argv[2]), std::max(1, _wtoi(argv[3])));
  } else if (mode == L"watched") {
    runWatched(fromWide(argv[2]), std::max(1, _wtoi(argv[3])));
  } else {
    runOnce(fromWide(argv[2]), argv[3]);
  }
  if (UnexpectedBoxes) std::fprintf(stderr, "scan-bench: %d message boxes\n", UnexpectedBoxes);
  // Destroying a shown window without a window manager takes seconds under Wine; the process just ends.
  ExitProcess(UnexpectedBoxes ? 1 : 0);
}
