// The real Vantelo.exe against the map-data simulator, driven from this other process with real
// keyboard and mouse input as a user would drive it, and judged only by what a user can see: the
// focus, the list's cell texts, the colours on the screen, the clipboard and the message box.
//
// The simulator runs with a fixed seed and clock (tests/app/simulator-fixture), which also writes the
// rows its reply at the default centre must give; the watch list is the bundled file next to the
// program. Every wait is a wait for something to be seen, bounded, never a pause of a guessed length.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "text/codePage.h"
#include "text/win32Bitmap.h"
#include "text/win32Handles.h"
#include "tools/wine/remoteWindow.h"

namespace {

using Row = std::array<std::wstring, 5>;

constexpr DWORD Patience = 20000;  // the bound of every wait, in milliseconds

std::wstring fromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  std::wstring wide(utf8.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                         static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(std::max(length, 0)));
  return wide;
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::wstring::npos; start = end + 1) {
    pieces.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

// The rows the simulator's reply must give, in reply order.
std::vector<Row> expectedRows() {
  std::vector<Row> rows;
  for (const std::wstring& line : split(fromUtf8(fileBytesOf(ownDirectory() + L"\\simulator-rows.txt")), L'\n')) {
    const std::vector<std::wstring> cells = split(line, L'\t');
    if (cells.size() != 5) continue;
    rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return rows;
}

std::wstring programPath() { return toWide(VANTELO_PROGRAM); }

// The bundled watch list next to the program, as the program reads it: GBK up to a zero byte.
std::wstring watchList() {
  const std::string bytes = fileBytesOf(directoryOf(programPath()) + L"\\" + toWide("特别关注.txt"));
  return toWide(bytes.substr(0, bytes.find('\0')));
}

bool watched(const std::wstring& name, const std::wstring& watch) { return watch.find(name) != std::wstring::npos; }

// The list's rows as its cells read from outside.
std::vector<Row> shownRows(HANDLE process, HWND list) {
  std::vector<Row> rows;
  const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    Row cells;
    for (int column = 0; column < 5; ++column)
      cells[static_cast<std::size_t>(column)] = remoteCellText(process, list, row, column);
    rows.push_back(cells);
  }
  return rows;
}

// A rectangle that a message fills in the program's memory, in screen coordinates of `window`.
RECT remoteRect(HANDLE process, HWND window, UINT message, WPARAM wParam, RECT request) {
  if (!sendForStructure(process, window, message, wParam, request)) return RECT{};
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&request), 2);
  return request;
}

RECT cellOnScreen(HANDLE process, HWND list, int row, int column) {
  RECT request{};
  request.top = column;
  request.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  return remoteRect(process, list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), request);
}

POINT centreOf(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

POINT centreOfWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return centreOf(rect);
}

// A colour the list reports, with the system's colour where it reports its default.
COLORREF listColour(HWND list, UINT message, int systemColour) {
  const auto colour = static_cast<COLORREF>(SendMessageW(list, message, 0, 0));
  return colour == CLR_DEFAULT || colour == CLR_NONE ? GetSysColor(systemColour) : colour;
}

int distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

struct CellPixels {
  int all = 0;
  int back = 0;  // exactly the expected background
  int text = 0;  // nearer the expected text colour than the background
};

// A copy of a part of the screen, read from memory: GetPixel on the screen asks the display for each
// pixel, which under Wine makes a check of a whole list take seconds.
class ScreenCopy {
 public:
  explicit ScreenCopy(const RECT& area) : area_(area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    const WindowDc screen(nullptr);
    const MemoryDc memory(CreateCompatibleDC(screen.get()));
    const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    if (!memory.get() || !bitmap) return;
    const HGDIOBJ before = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
    SelectObject(memory.get(), before);
    if (!copied) return;
    BITMAPINFO format = topDownBitmapInfo(width, height);
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), pixels_.data(), &format, DIB_RGB_COLORS)) {
      pixels_.clear();
    }
  }

  // The colour at a point of the screen inside the area; CLR_INVALID outside it or when the copy failed.
  COLORREF at(int x, int y) const {
    if (pixels_.empty() || x < area_.left || x >= area_.right || y < area_.top || y >= area_.bottom) {
      return CLR_INVALID;
    }
    const DWORD pixel =
        pixels_[static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(area_.right - area_.left) +
                static_cast<std::size_t>(x - area_.left)];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

 private:
  RECT area_;
  std::vector<DWORD> pixels_;  // 0x00RRGGBB, row by row
};

// The pixels of a cell on the screen (a pixel's border left out: the focus frame may lie there).
CellPixels pixelsOf(const ScreenCopy& screen, RECT cell, COLORREF text, COLORREF back) {
  InflateRect(&cell, -1, -1);
  CellPixels pixels;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      const COLORREF pixel = screen.at(x, y);
      ++pixels.all;
      if (pixel == back) {
        ++pixels.back;
      } else if (distance(pixel, text) < distance(pixel, back)) {
        ++pixels.text;
      }
    }
  }
  return pixels;
}

bool looksPainted(const CellPixels& pixels) { return pixels.back * 2 > pixels.all && pixels.text > 0; }

// Every cell of every row on the screen in the colours it must have: white on black for a watched
// row, the list's own colours otherwise. Waited for, since the program paints when it gets to it;
// then each cell is checked for the report.
void expectColours(HANDLE process, HWND list, const std::wstring& watch) {
  const COLORREF ownText = listColour(list, LVM_GETTEXTCOLOR, COLOR_WINDOWTEXT);
  const COLORREF ownBack = listColour(list, LVM_GETTEXTBKCOLOR, COLOR_WINDOW);
  auto check = [&](bool report) {
    bool all = true;
    RECT listArea{};
    GetWindowRect(list, &listArea);
    const ScreenCopy screen(listArea);
    const std::vector<Row> rows = shownRows(process, list);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      const bool isWatched = watched(rows[static_cast<std::size_t>(row)][1], watch);
      for (int column = 0; column < 5; ++column) {
        const CellPixels pixels = pixelsOf(screen, cellOnScreen(process, list, row, column),
                                           isWatched ? 0xFFFFFF : ownText, isWatched ? 0x000000 : ownBack);
        const bool painted = looksPainted(pixels);
        all = all && painted;
        if (report) {
          EXPECT_TRUE(painted) << "row " << row << " column " << column << (isWatched ? " (watched)" : "") << ": "
                               << pixels.back << " of " << pixels.all << " pixels in the background, " << pixels.text
                               << " in the text colour";
        }
      }
    }
    return all;
  };
  waitUntil([&] { return check(false); }, Patience);
  check(true);
}

bool scanEnded(const RemoteWindow& window, std::size_t rows) {
  return IsWindowEnabled(window.scanButton) &&
         static_cast<std::size_t>(SendMessageW(window.list, LVM_GETITEMCOUNT, 0, 0)) == rows &&
         remoteText(window.statusLine).rfind(toWide("扫描结束"), 0) == 0;
}

std::wstring endOfScanText(std::size_t rows) {
  return toWide("扫描结束，共扫描到" + std::to_string(rows) +
                "个精灵，赶紧看看有没有自己喜欢的精灵吧，单击表头可以排序，双击可以喜行可以复制精灵坐标哦~");
}

HWND focusAfter(HWND main, HWND expected) {
  waitUntil([&] { return focusOf(main) == expected; }, Patience);
  return focusOf(main);
}

std::wstring nameOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return std::wstring(name) + L" \"" + remoteText(window) + L"\"";
}

// The program's message box, found by its caption.
HWND messageBoxOf(DWORD process) { return findTopWindow(process, L"#32770", toWide("信息：").c_str()); }

std::string clipboardBytes() {
  std::string text;
  const ClipboardSession clipboard(nullptr);
  if (!clipboard.isOpen()) return "(not opened)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  return text;
}

std::wstring clipboardUnicode() {
  std::wstring text;
  const ClipboardSession clipboard(nullptr);
  if (!clipboard.isOpen()) return L"(not opened)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  return text;
}

void emptyClipboard() {
  const ClipboardSession clipboard(nullptr);
  if (clipboard.isOpen()) EmptyClipboard();
}

// Vantelo.exe started against the simulator, its window found; closed at the end of each test, when
// it must end by itself with exit code 0.
class BlackBox : public testing::Test {
 protected:
  void SetUp() override {
    expected_ = expectedRows();
    ASSERT_FALSE(expected_.empty()) << "no simulator-rows.txt from the simulator fixture";
    watch_ = watchList();
    ASSERT_FALSE(watch_.empty());
    int watchedRows = 0;
    for (const Row& row : expected_) watchedRows += watched(row[1], watch_);
    ASSERT_GT(watchedRows, 0) << "the watch list must name some creature of the reply";
    ASSERT_LT(watchedRows, static_cast<int>(expected_.size()));

    startProgram(programPath());
  }

  // Starts the program at `path` against the simulator and finds its window.
  void startProgram(const std::wstring& path) {
    const std::string port = fileBytesOf(ownDirectory() + L"\\simulator.port");
    ASSERT_FALSE(port.empty());
    program_.emplace(path, L"VANTELO_MAP_DATA_HOST", toWide("localhost:" + port));
    ASSERT_NE(program_->process(), nullptr);
    WaitForInputIdle(program_->process(), Patience);
    window_ = findRemoteWindow(program_->id(), Patience);
    ASSERT_TRUE(window_.complete());
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window_.main); }, Patience));
  }

  void TearDown() override {
    if (!program_ || !program_->process()) return;
    if (HWND box = messageBoxOf(program_->id())) PostMessageW(box, WM_COMMAND, IDOK, 0);
    PostMessageW(window_.main, WM_CLOSE, 0, 0);
    // A test that edited the watch list without saving it is asked whether to save: 否 closes as the
    // program always did, and the folder keeps the list that every test starts with.
    HWND question = nullptr;
    waitUntil(
        [&] {
          return WaitForSingleObject(program_->process(), 0) == WAIT_OBJECT_0 ||
                 (question = messageBoxOf(program_->id())) != nullptr;
        },
        Patience);
    if (question) PostMessageW(question, WM_COMMAND, IDNO, 0);
    ASSERT_EQ(WaitForSingleObject(program_->process(), Patience), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(program_->process(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
  }

  HANDLE process() const { return program_->process(); }

  void waitForScanEnd() {
    ASSERT_TRUE(waitUntil([&] { return scanEnded(window_, expected_.size()); }, Patience))
        << "status: " << gbkToUtf8(fromWide(remoteText(window_.statusLine)));
    EXPECT_EQ(remoteText(window_.statusLine), endOfScanText(expected_.size()));
  }

  // Keys go to the foreground window: waits until it is the program's, with the focus where it starts.
  void activate() {
    SetForegroundWindow(window_.main);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == window_.main; }, Patience));
    ASSERT_EQ(focusAfter(window_.main, window_.latitudeBox), window_.latitudeBox);
  }

  // A box's OK, clicked as a user clicks it once the box is in front. The box is the system's own, and
  // under Wine a click on a box just activated is now and then lost (the box stays up): a user clicks
  // again, and so does the test, once. The window is in front again after it, its keyboard back.
  void clickOkOf(HWND box) {
    HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == box; }, Patience)) << "the box is not in front";
    clickAt(centreOfWindow(ok));
    // The box hides at once on its button; being destroyed takes Wine longer.
    const auto shown = [&] { return IsWindow(box) && IsWindowVisible(box); };
    if (!waitUntil([&] { return !shown(); }, 3000) && shown()) clickAt(centreOfWindow(ok));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }, Patience));
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == window_.main; }, Patience));
  }

  HWND button(const char* caption) const { return findDescendant(window_.main, L"Button", toWide(caption)); }

  std::vector<Row> expected_;
  std::wstring watch_;
  std::optional<StartedProgram> program_;
  RemoteWindow window_;
};

// The keyboard alone: the latitude box has the focus at start, Enter there scans, and Tab and
// Shift+Tab walk through the controls in reading order once the arrows are enabled.
TEST_F(BlackBox, TheKeyboardScansAndWalksTheControlsInReadingOrder) {
  // As it starts: the default centre, the welcome text, the bundled watch list, an empty list, and of
  // the scan controls only 扫描 enabled.
  EXPECT_EQ(remoteText(window_.latitudeBox), L"37.807976");
  EXPECT_EQ(remoteText(window_.longitudeBox), L"-122.475876");
  EXPECT_EQ(remoteText(window_.statusLine), toWide("欢迎使用本工具，Quillmark"));
  EXPECT_EQ(remoteText(window_.watchListBox), watch_);
  EXPECT_EQ(SendMessageW(window_.list, LVM_GETITEMCOUNT, 0, 0), 0);
  const std::vector<HWND> arrows = {button("↑"), button("←"), button("◎"), button("→"), button("↓")};
  EXPECT_TRUE(IsWindowEnabled(window_.scanButton));
  for (HWND arrow : arrows) {
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(IsWindowEnabled(arrow)) << gbkToUtf8(fromWide(nameOf(arrow)));
  }
  activate();

  typeKey(VK_RETURN);
  waitForScanEnd();
  EXPECT_EQ(shownRows(process(), window_.list), expected_);
  expectColours(process(), window_.list, watch_);

  for (HWND arrow : arrows) EXPECT_TRUE(IsWindowEnabled(arrow)) << gbkToUtf8(fromWide(nameOf(arrow)));

  std::vector<HWND> order = {window_.latitudeBox, window_.longitudeBox, window_.scanButton};
  order.insert(order.end(), arrows.begin(), arrows.end());
  order.insert(order.end(), {window_.list, window_.watchListBox});
  ASSERT_EQ(focusOf(window_.main), window_.latitudeBox);
  for (std::size_t step = 1; step <= order.size(); ++step) {
    HWND next = order[step % order.size()];
    typeKey(VK_TAB);
    EXPECT_EQ(focusAfter(window_.main, next), next)
        << "Tab " << step << ": expected " << gbkToUtf8(fromWide(nameOf(next)));
  }
  for (std::size_t step = 1; step <= order.size(); ++step) {
    HWND next = order[(order.size() - step) % order.size()];
    typeKey(VK_TAB, true);
    EXPECT_EQ(focusAfter(window_.main, next), next)
        << "Shift+Tab " << step << ": expected " << gbkToUtf8(fromWide(nameOf(next)));
  }
  // The walk moved the focus only: no second scan, the same rows.
  EXPECT_EQ(shownRows(process(), window_.list), expected_);
}

// The mouse, and typing into the watch list: a click on 扫描 scans; header clicks sort (the disappear
// time, then the ID the other way, then the ID once more), the header arrow moving and flipping and the
// watched rows painted at their new places, by the watch list as the user has just edited it; a double
// click on a watched row copies its share message in both clipboard formats and confirms it in a box.
TEST_F(BlackBox, TheMouseScansSortsAndCopies) {
  // Once the window is in front, as the user sees it before reaching for the mouse: an activation that
  // arrived between the button's press and release would take the focus from it and cancel the click.
  activate();
  clickAt(centreOfWindow(window_.scanButton));
  waitForScanEnd();
  EXPECT_EQ(shownRows(process(), window_.list), expected_);
  expectColours(process(), window_.list, watch_);

  const HWND header = reinterpret_cast<HWND>(SendMessageW(window_.list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  // The image each column's header item shows, -1 for none: as the header itself has it, which is what
  // it draws.
  auto headerImages = [&] {
    std::vector<int> images;
    for (int column = 0; column < 5; ++column) {
      HDITEMW item{};
      item.mask = HDI_FORMAT | HDI_IMAGE;
      if (!sendForStructure(process(), header, HDM_GETITEMW, static_cast<WPARAM>(column), item)) {
        images.push_back(-2);  // unreadable
      } else {
        images.push_back(item.fmt & HDF_IMAGE ? item.iImage : -1);
      }
    }
    return images;
  };
  EXPECT_EQ(headerImages(), (std::vector<int>{-1, -1, -1, -1, -1}));
  auto clickHeader = [&](int column) {
    clickAt(centreOf(remoteRect(process(), header, HDM_GETITEMRECT, static_cast<WPARAM>(column), RECT{})));
  };

  // The first sort after start-up is ascending; the times of this reply are all different.
  std::vector<Row> byTime = expected_;
  std::stable_sort(byTime.begin(), byTime.end(), [](const Row& a, const Row& b) { return a[4] < b[4]; });
  ASSERT_NE(byTime, expected_);
  clickHeader(4);
  EXPECT_TRUE(waitUntil([&] { return shownRows(process(), window_.list) == byTime; }, Patience));
  EXPECT_EQ(shownRows(process(), window_.list), byTime);
  // The arrow: column 0, the last sorted column at start-up, showed none, so the down triangle.
  EXPECT_EQ(headerImages(), (std::vector<int>{-1, -1, -1, -1, 1}));
  expectColours(process(), window_.list, watch_);

  // Every sort flips the direction: the IDs now go down, as numbers. Equal IDs may come in either order.
  auto idsGoDown = [](const std::vector<Row>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (std::stoi(rows[i - 1][0]) < std::stoi(rows[i][0])) return false;
    }
    return true;
  };
  clickHeader(0);
  EXPECT_TRUE(waitUntil([&] { return idsGoDown(shownRows(process(), window_.list)); }, Patience));
  std::vector<Row> shown = shownRows(process(), window_.list);
  EXPECT_TRUE(idsGoDown(shown));
  std::vector<Row> sortedShown = shown, sortedExpected = expected_;
  std::sort(sortedShown.begin(), sortedShown.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(sortedShown, sortedExpected);
  // The arrow moves to column 0 with the image column 4 showed.
  EXPECT_EQ(headerImages(), (std::vector<int>{1, -1, -1, -1, -1}));
  expectColours(process(), window_.list, watch_);

  // The user types one more name into the watch list, where Enter starts a new line instead of
  // scanning; the next header click paints by the edited text.
  std::wstring added;
  for (const Row& r : shown) {
    if (added.empty() && !watched(r[1], watch_)) added = r[1];
  }
  ASSERT_FALSE(added.empty());
  ASSERT_EQ(watch_.substr(watch_.size() - 2), L"\r\n");
  const std::wstring edited = watch_ + added + L"\r\n";
  RECT watchBox{};
  GetWindowRect(window_.watchListBox, &watchBox);
  clickAt({(watchBox.left + watchBox.right) / 2, watchBox.bottom - 30});  // below the text: the caret goes to its end
  typeText(added);
  typeKey(VK_RETURN);
  EXPECT_TRUE(waitUntil([&] { return remoteText(window_.watchListBox) == edited; }, Patience));
  EXPECT_EQ(remoteText(window_.watchListBox), edited);
  EXPECT_EQ(shownRows(process(), window_.list), shown);

  auto idsGoUp = [](const std::vector<Row>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (std::stoi(rows[i - 1][0]) > std::stoi(rows[i][0])) return false;
    }
    return true;
  };
  clickHeader(0);
  EXPECT_TRUE(waitUntil([&] { return idsGoUp(shownRows(process(), window_.list)); }, Patience));
  shown = shownRows(process(), window_.list);
  EXPECT_TRUE(idsGoUp(shown));
  // The same column again: its arrow flips.
  EXPECT_EQ(headerImages(), (std::vector<int>{0, -1, -1, -1, -1}));
  expectColours(process(), window_.list, edited);

  // A double click on the first watched row whose name no other row has.
  int target = -1;
  for (int row = 0; row < static_cast<int>(shown.size()) && target < 0; ++row) {
    const std::wstring& name = shown[static_cast<std::size_t>(row)][1];
    if (watched(name, edited) &&
        std::count_if(shown.begin(), shown.end(), [&](const Row& r) { return r[1] == name; }) == 1) {
      target = row;
    }
  }
  ASSERT_GE(target, 0);
  const Row& row = shown[static_cast<std::size_t>(target)];
  const std::wstring message = toWide("发现") + row[1] + toWide("，坐标（纬度,经度）：") + row[2] + L"," + row[3] +
                               toWide("，消失时间：") + row[4];
  emptyClipboard();
  clickAt(centreOf(cellOnScreen(process(), window_.list, target, 1)), 2);

  HWND box = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (box = messageBoxOf(program_->id())) != nullptr && IsWindowVisible(box); }, Patience));
  wchar_t boxText[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, boxText, static_cast<int>(std::size(boxText)));
  EXPECT_EQ(boxText, message + toWide("，以上消息复制成功，赶快粘贴分享给小伙伴吧"));
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  // The clipboard is filled before the box is shown.
  EXPECT_EQ(clipboardUnicode(), message);
  EXPECT_EQ(clipboardBytes(), fromWide(message));

  clickOkOf(box);
  // The rows stay as they were.
  EXPECT_EQ(shownRows(process(), window_.list), shown);
}

// A visible popup menu of any process (the class of every menu window).
bool aMenuIsOpen() { return findTopWindow(0, L"#32768", nullptr) != nullptr; }

std::wstring captionOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Watch mode turned on from the system menu with the keyboard alone (Alt+Space, Up to "自动扫描" past
// the greyed "停止自动扫描", into its submenu, Enter on "1分钟"): the caption says so, and the first
// automatic scan runs at once as an ordinary scan, with the same rows and colours as Scan gives and
// its status line followed by when the next scan runs. The window then closes as always, with watch
// mode on.
TEST_F(BlackBox, WatchModeFromTheSystemMenuScansAtOnceAndSaysWhenItScansNext) {
  SetForegroundWindow(window_.main);
  ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == window_.main; }, Patience));
  typeKey(VK_SPACE, false, false, /*alt=*/true);  // the system menu, as the keyboard opens it
  ASSERT_TRUE(waitUntil(aMenuIsOpen, Patience)) << "Alt+Space opened no menu";
  typeKey(VK_UP);
  typeKey(VK_UP);
  typeKey(VK_RIGHT);
  typeKey(VK_RETURN);
  const std::wstring watching = toWide("Vantelo — 自动扫描 每1分钟");
  EXPECT_TRUE(waitUntil([&] { return captionOf(window_.main) == watching; }, Patience))
      << gbkToUtf8(fromWide(captionOf(window_.main)));
  // The status line of watch mode's own scan ends with when the next one runs.
  ASSERT_TRUE(waitUntil([&] { return scanEnded(window_, expected_.size()); }, Patience))
      << "status: " << gbkToUtf8(fromWide(remoteText(window_.statusLine)));
  const std::wstring status = remoteText(window_.statusLine);
  const std::wstring next = endOfScanText(expected_.size()) + toWide("（下次扫描 ");
  EXPECT_EQ(status.substr(0, next.size()), next) << gbkToUtf8(fromWide(status));
  EXPECT_EQ(status.size(), next.size() + 6) << "a time of day and the bracket: " << gbkToUtf8(fromWide(status));
  EXPECT_EQ(shownRows(process(), window_.list), expected_);
  expectColours(process(), window_.list, watch_);

  const ULONGLONG closing = GetTickCount64();
  PostMessageW(window_.main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process(), Patience), WAIT_OBJECT_0);
  RecordProperty("close_milliseconds", static_cast<int>(GetTickCount64() - closing));
}

// The keyboard and clipboard of a list tool, as a user of Windows list tools expects them: F5 scans,
// Ctrl+C on a selected row copies its share message without a box, Enter does what a double click
// does, the context menu (a right click, Shift+F10, the context-menu key) copies the message or the
// coordinates and offers nothing without a selected row, and the arrows explain themselves in tooltips.
TEST_F(BlackBox, TheKeyboardClipboardMenusAndTooltipsOfAListTool) {
  activate();
  typeKey(VK_F5);
  waitForScanEnd();
  ASSERT_EQ(shownRows(process(), window_.list), expected_);
  ASSERT_GE(expected_.size(), 3u);

  auto messageOf = [](const Row& row) {
    return toWide("发现") + row[1] + toWide("，坐标（纬度,经度）：") + row[2] + L"," + row[3] + toWide("，消失时间：") +
           row[4];
  };
  auto selectedRowOfList = [&] {
    return static_cast<int>(SendMessageW(window_.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  };
  auto boxShown = [&](HWND& box) {
    return waitUntil([&] { return (box = messageBoxOf(program_->id())) != nullptr && IsWindowVisible(box); }, Patience);
  };
  auto boxText = [](HWND box) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
    return std::wstring(text);
  };
  auto menuShown = [&] {
    return waitUntil(
        [&] {
          HWND menu = findTopWindow(program_->id(), L"#32768", nullptr);
          return menu && IsWindowVisible(menu);
        },
        Patience);
  };
  auto menuClosed = [&] {
    return waitUntil(
        [&] {
          HWND menu = findTopWindow(program_->id(), L"#32768", nullptr);
          return !menu || !IsWindowVisible(menu);
        },
        Patience);
  };

  // A box would disable the window, so a later click that still selects a row shows that none came.
  auto select = [&](int row) {
    clickAt(centreOf(cellOnScreen(process(), window_.list, row, 1)));
    return waitUntil([&] { return selectedRowOfList() == row; }, Patience);
  };

  // A click selects row 1; Ctrl+C copies its message, in both formats, and shows no box.
  emptyClipboard();
  ASSERT_TRUE(select(1));
  typeKey('C', false, true);
  EXPECT_TRUE(waitUntil([&] { return clipboardUnicode() == messageOf(expected_[1]); }, Patience));
  EXPECT_EQ(clipboardUnicode(), messageOf(expected_[1]));
  EXPECT_EQ(clipboardBytes(), fromWide(messageOf(expected_[1])));
  ASSERT_TRUE(select(2));
  EXPECT_EQ(messageBoxOf(program_->id()), nullptr);

  // Enter on row 2: its message and the box, as a double click; no scan (the rows stay).
  emptyClipboard();
  typeKey(VK_RETURN);
  HWND box = nullptr;
  ASSERT_TRUE(boxShown(box));
  EXPECT_EQ(boxText(box), messageOf(expected_[2]) + toWide("，以上消息复制成功，赶快粘贴分享给小伙伴吧"));
  EXPECT_EQ(clipboardUnicode(), messageOf(expected_[2]));
  clickOkOf(box);
  EXPECT_EQ(shownRows(process(), window_.list), expected_);

  // A right click on row 1 selects it and opens the menu; its second item copies the coordinates as
  // the cells show them, without a box (the next menu opens).
  emptyClipboard();
  clickAt(centreOf(cellOnScreen(process(), window_.list, 1, 1)), 1, true);
  ASSERT_TRUE(menuShown());
  EXPECT_EQ(selectedRowOfList(), 1);
  typeKey(VK_DOWN);
  typeKey(VK_DOWN);
  typeKey(VK_RETURN);
  ASSERT_TRUE(menuClosed());
  const std::wstring coordinates = expected_[1][2] + L"," + expected_[1][3];
  EXPECT_TRUE(waitUntil([&] { return clipboardUnicode() == coordinates; }, Patience));
  EXPECT_EQ(clipboardUnicode(), coordinates);
  EXPECT_EQ(clipboardBytes(), fromWide(coordinates));

  // Shift+F10 opens it from the keyboard; its first item is the double click's action.
  typeKey(VK_F10, true);
  ASSERT_TRUE(menuShown());
  typeKey(VK_DOWN);
  typeKey(VK_RETURN);
  ASSERT_TRUE(boxShown(box));
  EXPECT_EQ(boxText(box), messageOf(expected_[1]) + toWide("，以上消息复制成功，赶快粘贴分享给小伙伴吧"));
  clickOkOf(box);

  // Without a selected row (a click below the rows takes the selection away) the context-menu key
  // opens a menu whose items are greyed: Enter there chooses nothing, and no box follows.
  RECT listArea{};
  GetWindowRect(window_.list, &listArea);
  clickAt({(listArea.left + listArea.right) / 2, listArea.bottom - 12});
  ASSERT_TRUE(waitUntil([&] { return selectedRowOfList() == -1; }, Patience));
  emptyClipboard();
  typeKey(VK_APPS);
  ASSERT_TRUE(menuShown());
  typeKey(VK_DOWN);
  typeKey(VK_RETURN);
  typeKey(VK_ESCAPE);
  ASSERT_TRUE(menuClosed());
  ASSERT_TRUE(select(0));
  EXPECT_EQ(messageBoxOf(program_->id()), nullptr);
  EXPECT_EQ(clipboardUnicode(), L"");
  EXPECT_EQ(shownRows(process(), window_.list), expected_);

  // The mouse resting on "←" shows what it does: the longitude up by the step, eastwards.
  HWND left = button("←");
  ASSERT_NE(left, nullptr);
  const POINT centre = centreOfWindow(left);
  SetCursorPos(centre.x + 2, centre.y + 2);
  SetCursorPos(centre.x, centre.y);
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &move, sizeof move);
  const std::wstring tip = toWide("经度 +0.02（向东）并扫描");
  HWND tooltip = nullptr;
  EXPECT_TRUE(waitUntil(
      [&] {
        tooltip = findTopWindow(program_->id(), L"tooltips_class32", nullptr);
        return tooltip && IsWindowVisible(tooltip) && remoteText(tooltip) == tip;
      },
      Patience))
      << "tooltip: " << gbkToUtf8(fromWide(tooltip ? remoteText(tooltip) : L"(none)"));
  EXPECT_EQ(remoteText(left), L"←");
}

// What a user makes is kept, and only when asked: a name typed into the watch list and saved with
// Ctrl+S is in the file and in the box after a restart, and paints its row; an edit left unsaved makes
// the close ask once, and 否 closes without writing. No choice was changed, so no settings file appears.
TEST_F(BlackBox, AWatchListSavedWithCtrlSIsThereAfterARestartAndAnUnsavedOneIsAskedAbout) {
  // A copy of the program in a folder of its own, whose files it writes: the folder of the program that
  // the other tests run (side by side with this one) keeps its watch list as it is.
  PostMessageW(window_.main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process(), Patience), WAIT_OBJECT_0);
  const std::wstring shared = directoryOf(programPath());
  const std::wstring folder = shared + L"\\watch-list-saving";
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const std::wstring& name : {std::wstring(L"Vantelo.exe"), toWide("精灵数据.txt"), toWide("特别关注.txt")}) {
    ASSERT_TRUE(CopyFileW((shared + L"\\" + name).c_str(), (folder + L"\\" + name).c_str(), FALSE));
  }
  const std::wstring copy = folder + L"\\Vantelo.exe";
  const std::wstring listFile = folder + L"\\" + toWide("特别关注.txt");
  const std::wstring settingsFile = folder + L"\\Vantelo.ini";
  const std::string original = fileBytesOf(listFile);
  ASSERT_FALSE(original.empty());
  DeleteFileW(settingsFile.c_str());
  startProgram(copy);

  activate();
  typeKey(VK_RETURN);
  waitForScanEnd();
  std::wstring added;
  for (const Row& r : expected_) {
    if (added.empty() && !watched(r[1], watch_)) added = r[1];
  }
  ASSERT_FALSE(added.empty());
  const std::wstring edited = watch_ + added + L"\r\n";
  RECT watchBox{};
  GetWindowRect(window_.watchListBox, &watchBox);
  clickAt({(watchBox.left + watchBox.right) / 2, watchBox.bottom - 30});  // the caret to the end
  typeText(added);
  typeKey(VK_RETURN);
  ASSERT_TRUE(waitUntil([&] { return remoteText(window_.watchListBox) == edited; }, Patience));
  typeKey('S', false, true);
  EXPECT_TRUE(waitUntil([&] { return fileBytesOf(listFile) == original + fromWide(added) + "\r\n"; }, Patience));

  // Saved: the close asks nothing.
  PostMessageW(window_.main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process(), Patience), WAIT_OBJECT_0);

  startProgram(copy);
  EXPECT_EQ(remoteText(window_.watchListBox), edited);
  activate();
  typeKey(VK_RETURN);
  waitForScanEnd();
  expectColours(process(), window_.list, edited);

  // An edit left unsaved: the close asks once, and 否 closes without writing.
  clickAt({(watchBox.left + watchBox.right) / 2, watchBox.bottom - 30});
  typeText(L"x");
  ASSERT_TRUE(waitUntil([&] { return remoteText(window_.watchListBox) == edited + L"x"; }, Patience));
  PostMessageW(window_.main, WM_CLOSE, 0, 0);
  HWND question = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (question = messageBoxOf(program_->id())) != nullptr; }, Patience));
  EXPECT_NE(findDescendant(question, L"Static", toWide("特别关注已修改，是否保存？")), nullptr);
  ASSERT_NE(GetDlgItem(question, IDYES), nullptr);
  ASSERT_NE(GetDlgItem(question, IDCANCEL), nullptr);
  HWND no = GetDlgItem(question, IDNO);
  ASSERT_NE(no, nullptr);
  ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == question; }, Patience));
  clickAt(centreOfWindow(no));
  if (WaitForSingleObject(process(), 3000) != WAIT_OBJECT_0 && IsWindow(no)) clickAt(centreOfWindow(no));
  ASSERT_EQ(WaitForSingleObject(process(), Patience), WAIT_OBJECT_0);
  EXPECT_EQ(fileBytesOf(listFile), original + fromWide(added) + "\r\n");
  EXPECT_EQ(GetFileAttributesW(settingsFile.c_str()), INVALID_FILE_ATTRIBUTES) << "no choice changed: no file";
}

}  // namespace
