// The choices of a list tool in the 视图 submenu, each off and on, in the real window with real input:
// 保持排序 across scans against the fixture server, 多选 with Shift, Ctrl and the keys and its copy read
// back from the clipboard, 可调整窗口大小 sized, maximised and at another DPI; the find box (Ctrl+F, F3)
// and the selection kept in sight, which are always there; and the choices kept in the settings file.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "app/commands/findBox.h"
#include "app/commands/multiSelect.h"
#include "app/commands/windowCommands.h"
#include "app/keptChoices.h"
#include "app/mainWindow.h"
#include "app/results/keptSort.h"
#include "app/results/rowsChanged.h"
#include "app/settings/settingsFile.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/view/optionalColumnsList.h"
#include "app/view/viewChoices.h"
#include "app/windowSize.h"
#include "listview/cellColourRegistry.h"
#include "listview/headerArrows.h"
#include "listview/sortByColumn.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Handles.h"
#include "tools/wine/remoteWindow.h"

namespace {

HWND resultList() { return controlWindow(ResultList); }

// When VANTELO_LIST_PICTURES names a folder, a picture of the screen is asked for there, to be looked
// at: the file NAME-DPIdpi.want, which whoever watches the folder takes away once the display's picture
// is taken (from the X side, where the window's frame and text are as the user sees them). The
// window is served meanwhile, for up to ten seconds.
void savePictureIfAsked(const char* name) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"VANTELO_LIST_PICTURES", folder, MAX_PATH)) return;
  pumpFor(300);
  const std::wstring path =
      std::wstring(folder) + L"\\" + toWide(name) + L"-" + std::to_wstring(expectedDpi()) + L"dpi.want";
  { const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)); }
  for (int wait = 0; wait < 500 && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; ++wait) pumpFor(20);
}

// The command whose text, without the key after its tab, is `text`, in submenus too.
const MenuItemView* findItemWithoutKeys(const std::vector<MenuItemView>& items, std::string_view text) {
  for (const MenuItemView& item : items) {
    if (item.kind == MenuItemView::Kind::Command && item.text.substr(0, item.text.find('\t')) == text) return &item;
    if (const MenuItemView* found = findItemWithoutKeys(item.submenu, text)) return found;
  }
  return nullptr;
}

// The check item of the 视图 submenu of the system menu.
// (A copy: the menu's view is made anew for every look.)
std::optional<MenuItemView> viewItem(std::string_view text) {
  for (const MenuItemView& item : menuOf(MenuPlace::SystemMenu)) {
    if (item.kind != MenuItemView::Kind::Submenu || item.text != ViewMenuText) continue;
    if (const MenuItemView* found = findItemWithoutKeys(item.submenu, text)) return *found;
  }
  return std::nullopt;
}

bool chosen(std::string_view text) {
  const std::optional<MenuItemView> item = viewItem(text);
  return item && item->checked;
}

void choose(std::string_view text) {
  const std::optional<MenuItemView> item = viewItem(text);
  ASSERT_TRUE(item) << gbkToUtf8(text);
  ASSERT_TRUE(runCommandWithId(item->id)) << gbkToUtf8(text);
}

std::vector<std::string> column(int index) {
  std::vector<std::string> cells;
  for (int row = 0; row < rowCount(ResultList); ++row) cells.push_back(cellText(ResultList, row, index));
  return cells;
}

std::vector<int> selectedRows() {
  std::vector<int> rows;
  for (int row = -1; (row = static_cast<int>(SendMessageW(resultList(), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                          LVNI_SELECTED))) >= 0;) {
    rows.push_back(row);
  }
  return rows;
}

int focusedRow() {
  return static_cast<int>(SendMessageW(resultList(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

RECT placeInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string text(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// A reply of creatures of the test creature file, in the order given, each with its ID, a latitude and
// a disappear time in seconds.
struct Creature {
  const char* id;
  const char* latitude;
  int expires;
};
std::string replyOf(std::initializer_list<Creature> creatures) {
  std::string reply = R"({"records":[)";
  int uid = 0;
  for (const Creature& creature : creatures) {
    if (uid > 0) reply += ",";
    reply += R"({"expiration_time":)" + std::to_string(1469283600 + creature.expires) + R"(,"pokemonId":")" +
             creature.id + R"(","latitude":)" + creature.latitude + R"(,"longitude":-122.47,"uid":"u)" +
             std::to_string(uid++) + R"("})";
  }
  return reply + "]}";
}

// Every test starts with every choice off, as a fresh folder does, and leaves them so.
class ListChoices : public MainWindowTest {
 protected:
  void SetUp() override {
    resetSettingsForTests();
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    // Every choice turned off again by its item, so that the parts that apply them are back as well.
    for (const ViewChoice* choice : {&SizableWindowChoice, &KeepSortChoice, &MultiSelectChoice}) {
      if (chosen(choice->text)) choose(choice->text);
    }
    MainWindowTest::TearDown();
    resetSettingsForTests();
  }

  // The program started anew with its settings file in `folder`: a new window, the kept choices applied.
  void startWithSettingsIn(const std::wstring& folder) {
    resetSettingsForTests(folder, folder + L"\\appdata");
    startProgramAgain();
  }

  POINT rowCentre(int row) const {
    RECT rect{};
    rect.left = LVIR_LABEL;
    SendMessageW(resultList(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // A click on a row with Shift or Ctrl held (real input): the pointer is put there first, and the key
  // goes down and up around the click in one batch of input.
  void clickRow(int row, WORD modifier = 0) {
    POINT point = rowCentre(row);
    ClientToScreen(resultList(), &point);
    SetCursorPos(point.x, point.y);
    pumpFor(50);
    INPUT inputs[4] = {};
    UINT count = 0;
    auto add = [&](DWORD type, WORD key, DWORD flags) {
      inputs[count].type = type;
      if (type == INPUT_KEYBOARD) {
        inputs[count].ki.wVk = key;
        inputs[count].ki.dwFlags = flags;
      } else {
        inputs[count].mi.dwFlags = flags;
      }
      ++count;
    };
    if (modifier) add(INPUT_KEYBOARD, modifier, 0);
    add(INPUT_MOUSE, 0, MOUSEEVENTF_LEFTDOWN);
    add(INPUT_MOUSE, 0, MOUSEEVENTF_LEFTUP);
    if (modifier) add(INPUT_KEYBOARD, modifier, KEYEVENTF_KEYUP);
    SendInput(count, inputs, sizeof(INPUT));
    // Far enough apart that no two clicks make a double click.
    pumpFor(static_cast<int>(GetDoubleClickTime()) + 50);
  }
  void clickHeader(int index) {
    HWND header = ListView_GetHeader(resultList());
    RECT item{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const bool wasAscending = lastSortAscending();
    // Not taken for the second click of a double click with the last one.
    pumpFor(static_cast<int>(GetDoubleClickTime()) + 50);
    clickAt(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 1);
    ASSERT_TRUE(pumpUntil([&] { return lastSortAscending() != wasAscending; }));
  }
};

// ---- 保持排序 ----

using KeepSort = ListChoices;

// Three scans' replies, each in another order and the second with a fourth creature.
const std::string FirstReply = replyOf({{"16", "37.8", 23}, {"1", "37.81", 83}, {"25", "37.82", 143}});
const std::string SecondReply =
    replyOf({{"25", "37.83", 10}, {"1", "37.79", 20}, {"16", "37.805", 30}, {"1", "37.815", 40}});

TEST_F(KeepSort, OffTheRowsOfALaterScanComeInTheOrderOfTheReply) {
  EXPECT_FALSE(chosen(KeepSortChoice.text));
  showActive();
  writeReply("first", FirstReply);
  writeReply("second", SecondReply);
  scan("first");
  clickHeader(2);
  const int image = headerImageOf(resultList(), 2);
  scan("second");
  EXPECT_EQ(column(2), (std::vector<std::string>{"37.83", "37.79", "37.805", "37.815"}));
  // The arrow stays where the click put it, whatever order the rows have now.
  EXPECT_EQ(headerImageOf(resultList(), 2), image);
}

TEST_F(KeepSort, OnEveryLaterScanComesInTheUsersLastSortWithATruthfulArrow) {
  choose(KeepSortChoice.text);
  EXPECT_TRUE(chosen(KeepSortChoice.text));
  EXPECT_EQ(settings().value("view", "keepSort"), "1");
  showActive();
  writeReply("first", FirstReply);
  writeReply("second", SecondReply);
  scan("first");
  // The latitude column, by a real click; the arrow points the way the rows run.
  clickHeader(2);
  const bool ascending = lastSortAscending();
  const std::vector<std::string> up = {"37.79", "37.805", "37.815", "37.83"};
  const std::vector<std::string> down = {"37.83", "37.815", "37.805", "37.79"};
  EXPECT_EQ(headerImageOf(resultList(), 2), ascending ? UpArrowImage : DownArrowImage);

  savePictureIfAsked("keep-sort-clicked");
  for (int later = 0; later < 2; ++later) {
    SCOPED_TRACE(later);
    scan("second");
    EXPECT_EQ(column(2), ascending ? up : down);
    EXPECT_EQ(lastSortAscending(), ascending);
    EXPECT_EQ(headerImageOf(resultList(), 2), ascending ? UpArrowImage : DownArrowImage);
    for (int other : {0, 1, 3, 4}) EXPECT_EQ(headerImageOf(resultList(), other), NoArrowImage) << other;
    // The watched creature (霜角獾, 16) is painted where it stands now, and the readers of the rows got
    // them in the list's order.
    const int watched = ascending ? 1 : 2;
    EXPECT_EQ(cellText(ResultList, watched, 0), "16");
    const ListColourRegistry* record = findListRecord(resultList());
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->rules.empty());
    for (const CellColourRule& rule : record->rules) EXPECT_EQ(rule.row, watched);
    const ResultRows rows = resultRowsNow();
    ASSERT_EQ(rows.rows.size(), 4u);
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(rows.rows[static_cast<std::size_t>(row)].cells.latitude, cellText(ResultList, row, 2)) << row;
      EXPECT_EQ(rows.rows[static_cast<std::size_t>(row)].watched, row == watched) << row;
    }
  }

  savePictureIfAsked("keep-sort-after-scans");
  // Another click turns the order round; the scans after it follow.
  clickHeader(2);
  EXPECT_NE(lastSortAscending(), ascending);
  EXPECT_EQ(headerImageOf(resultList(), 2), ascending ? DownArrowImage : UpArrowImage);
  scan("first");
  EXPECT_EQ(column(2), ascending ? (std::vector<std::string>{"37.82", "37.81", "37.8"})
                                 : (std::vector<std::string>{"37.8", "37.81", "37.82"}));
  EXPECT_EQ(headerImageOf(resultList(), 2), ascending ? DownArrowImage : UpArrowImage);
}

// A column of the 视图 submenu sorts by its values (the distance from the centre, here), and so do the
// scans after its click.
TEST_F(KeepSort, OnTheRowsOfLaterScansComeByTheValuesOfAnOptionalColumn) {
  choose(KeepSortChoice.text);
  choose(DistanceColumnChoice.text);
  const int distance = optionalColumnIndex(DistanceColumnChoice);
  ASSERT_GE(distance, ResultColumnCount);
  showActive();
  writeReply("first", FirstReply);
  writeReply("second", SecondReply);
  scan("first");
  // The new column's title in sight for the click.
  for (int index = 2; index < 5; ++index) SendMessageW(resultList(), LVM_SETCOLUMNWIDTH, index, scaledForTest(60));
  clickHeader(distance);
  const bool ascending = lastSortAscending();
  // The centre of a scan at the latitude text "second" is 0, -122.475876: the farther north, the farther.
  scan("second");
  EXPECT_EQ(column(2), ascending ? (std::vector<std::string>{"37.79", "37.805", "37.815", "37.83"})
                                 : (std::vector<std::string>{"37.83", "37.815", "37.805", "37.79"}));
  EXPECT_EQ(headerImageOf(resultList(), distance), ascending ? UpArrowImage : DownArrowImage);
  EXPECT_EQ(headerImageOf(resultList(), 2), NoArrowImage);
  choose(DistanceColumnChoice.text);
}

// The arrow's own rule can point against the rows (the first click on a column other than the first
// sorts ascending under a down arrow); with the choice on it never does.
TEST_F(KeepSort, OnTheArrowTellsTheDirectionOnEveryClick) {
  choose(KeepSortChoice.text);
  writeReply("first", FirstReply);
  scan("first");
  for (const int clicked : {1, 1, 4, 0, 3, 3}) {
    SCOPED_TRACE(clicked);
    onResultHeaderClicked(clicked);
    for (int index = 0; index < 5; ++index) {
      EXPECT_EQ(headerImageOf(resultList(), index), index != clicked      ? NoArrowImage
                                                    : lastSortAscending() ? UpArrowImage
                                                                          : DownArrowImage)
          << index;
    }
  }
}

// ---- 多选 ----

using MultiSelect = ListChoices;

TEST_F(MultiSelect, OffOneRowAtATimeAndNoCopyOfSeveral) {
  EXPECT_FALSE(chosen(MultiSelectChoice.text));
  showActive();
  writeReply("three", ThreeRecords);
  scan("three");
  EXPECT_TRUE(GetWindowLongW(resultList(), GWL_STYLE) & LVS_SINGLESEL);
  clickRow(0);
  clickRow(2, VK_SHIFT);
  EXPECT_EQ(selectedRows(), (std::vector<int>{2}));
  clickRow(0, VK_CONTROL);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0}));
  pressKey(VK_DOWN, true);
  EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
  pressKey('A', false, true);
  EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
  emptyClipboard();
  pressKey('C', true, true);
  EXPECT_EQ(clipboardText(), "");
  EXPECT_EQ(findItemWithoutKeys(menuOf(MenuPlace::ResultList), CopySelectedRowsText), nullptr);
}

TEST_F(MultiSelect, OnShiftCtrlAndTheKeysSelectSeveralAndTheCopyPastesAsCells) {
  choose(MultiSelectChoice.text);
  EXPECT_EQ(settings().value("view", "multiSelect"), "1");
  showActive();
  writeReply("three", ThreeRecords);
  scan("three");
  EXPECT_FALSE(GetWindowLongW(resultList(), GWL_STYLE) & LVS_SINGLESEL);
  clickRow(0);
  clickRow(2, VK_SHIFT);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
  clickRow(1, VK_CONTROL);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0, 2}));
  clickRow(0);
  pressKey(VK_DOWN, true);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1}));
  clickRow(2);
  EXPECT_EQ(selectedRows(), (std::vector<int>{2}));
  pressKey('A', false, true);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
  savePictureIfAsked("multi-select-all");

  emptyClipboard();
  pressKey('C', true, true);
  const std::string expected =
      "精灵ID\t精灵名字\t纬度\t精度\t消失时间\r\n"
      "16\t霜角獾\t37.8\t-122.47\t" +
      onThisClock("2016-7-23 22:20:23") +
      "\r\n"
      "1\t云纹貂\t37.81\t-122.48\t" +
      onThisClock("2016-7-23 22:21:23") +
      "\r\n"
      "25\t云纹鹬\t37.82\t-122.49\t" +
      onThisClock("2016-7-23 22:22:23") + "\r\n";
  EXPECT_EQ(clipboardText(), expected);
  EXPECT_EQ(clipboardUnicodeText(), toWide(expected));

  // Read back as a spreadsheet reads a paste: lines of tab-separated cells, the list's cells exactly.
  const std::wstring pasted = clipboardUnicodeText();
  std::vector<std::vector<std::wstring>> cells(1);
  std::wstring field;
  for (std::size_t at = 0; at < pasted.size(); ++at) {
    if (pasted[at] == L'\t') {
      cells.back().push_back(field);
      field.clear();
    } else if (pasted.compare(at, 2, L"\r\n") == 0) {
      cells.back().push_back(field);
      field.clear();
      cells.emplace_back();
      ++at;
    } else {
      field.push_back(pasted[at]);
    }
  }
  cells.pop_back();
  ASSERT_EQ(cells.size(), 4u);
  for (int row = 0; row < 3; ++row) {
    for (int index = 0; index < 5; ++index) {
      EXPECT_EQ(fromWide(cells[static_cast<std::size_t>(row) + 1][static_cast<std::size_t>(index)]),
                cellText(ResultList, row, index));
    }
  }

  // The menu item is there while several can be chosen.
  const std::vector<MenuItemView> menu = menuOf(MenuPlace::ResultList);
  const MenuItemView* item = findItemWithoutKeys(menu, CopySelectedRowsText);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text, std::string(CopySelectedRowsText) + "\tCtrl+Shift+C");
  EXPECT_TRUE(item->enabled);
}

// With many rows selected, the list changes the selection of every row at a click or a moving key
// with its redraw held: the selection ends as the click or key says, and the list is painted again
// (a row deselected shows the list's white, not the selection's colour).
TEST_F(MultiSelect, AClickOrAKeyAfterSelectAllSelectsOneRowAndPaintsTheListAgain) {
  choose(MultiSelectChoice.text);
  showActive();
  std::string reply = R"({"records":[)";
  for (int k = 0; k < 300; ++k) {
    reply += R"({"expiration_time":1469283623,"pokemonId":"1","latitude":37.8,"longitude":-122.47,"uid":"r)" +
             std::to_string(k) + R"("},)";
  }
  reply.back() = ']';
  reply += "}";
  writeReply("many", reply);
  scan("many");
  ASSERT_EQ(rowCount(ResultList), 300);
  const auto painted = [&](int row) {
    UpdateWindow(resultList());
    pumpFor(100);
    RECT item{};
    item.left = LVIR_LABEL;
    SendMessageW(resultList(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT inside{item.right - 4, (item.top + item.bottom) / 2};
    ClientToScreen(resultList(), &inside);
    const WindowDc screen(nullptr);
    return GetPixel(screen.get(), inside.x, inside.y);
  };
  const auto all = [] {
    std::vector<int> rows(300);
    for (int k = 0; k < 300; ++k) rows[static_cast<std::size_t>(k)] = k;
    return rows;
  }();

  clickRow(0);
  pressKey('A', false, true);
  EXPECT_EQ(selectedRows(), all);
  EXPECT_NE(painted(3), RGB(255, 255, 255));
  clickRow(2);
  EXPECT_EQ(selectedRows(), (std::vector<int>{2}));
  EXPECT_EQ(painted(3), RGB(255, 255, 255));
  EXPECT_NE(painted(2), RGB(255, 255, 255));

  pressKey('A', false, true);
  EXPECT_EQ(selectedRows(), all);
  pressKey(VK_DOWN);
  EXPECT_EQ(selectedRows(), (std::vector<int>{3}));
  EXPECT_EQ(painted(2), RGB(255, 255, 255));
  EXPECT_NE(painted(3), RGB(255, 255, 255));

  pressKey('A', false, true);
  clickRow(1, VK_CONTROL);
  EXPECT_EQ(selectedRows().size(), 299u);
  EXPECT_EQ(painted(1), RGB(255, 255, 255));
  EXPECT_NE(painted(4), RGB(255, 255, 255));
}

// The copy holds every column the list shows, the 视图 submenu's too, and the rows as they stand after
// a sort.
TEST_F(MultiSelect, TheCopyHoldsTheShownColumnsAndTheRowsInTheirOrder) {
  choose(MultiSelectChoice.text);
  choose(DistanceColumnChoice.text);
  showActive();
  writeReply("three", ThreeRecords);
  scan("three");
  onResultHeaderClicked(1);
  SetFocus(resultList());
  pressKey('A', false, true);
  emptyClipboard();
  pressKey('C', true, true);
  const int columns = columnCount(ResultList);
  ASSERT_EQ(columns, ResultColumnCount + 1);
  std::string expected;
  for (int row = -1; row < 3; ++row) {
    for (int index = 0; index < columns; ++index) {
      if (index > 0) expected += "\t";
      if (row >= 0) {
        expected += cellText(ResultList, row, index);
      } else {
        wchar_t title[64] = {};
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        SendMessageW(resultList(), LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        expected += fromWide(title);
      }
    }
    expected += "\r\n";
  }
  EXPECT_NE(expected.find("\t距中心\r\n"), std::string::npos);
  EXPECT_EQ(clipboardText(), expected);
  // The middle row left out by a Ctrl+click: the copy skips it.
  clickRow(1, VK_CONTROL);
  ASSERT_EQ(selectedRows(), (std::vector<int>{0, 2}));
  emptyClipboard();
  pressKey('C', true, true);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < expected.size();) {
    const std::size_t end = expected.find("\r\n", at) + 2;
    lines.push_back(expected.substr(at, end - at));
    at = end;
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(clipboardText(), lines[0] + lines[1] + lines[3]);
  choose(DistanceColumnChoice.text);
}

TEST_F(MultiSelect, OnTheCommandsOfOneRowActOnTheFocusedRow) {
  choose(MultiSelectChoice.text);
  showActive();
  writeReply("three", ThreeRecords);
  scan("three");
  clickRow(0);
  clickRow(2, VK_SHIFT);
  ASSERT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(focusedRow(), 2);
  const std::string third =
      "发现云纹鹬，坐标（纬度,经度）：37.82,-122.49，消失时间：" + onThisClock("2016-7-23 22:22:23");
  emptyClipboard();
  pressKey('C', false, true);
  EXPECT_EQ(clipboardText(), third);
  messages_.clear();
  pressKey(VK_RETURN);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].text.find(third), std::string::npos);
  // The double click, on the middle row, is the middle row's.
  messages_.clear();
  clickAt(resultList(), rowCentre(1), 2);
  ASSERT_TRUE(pumpUntil([&] { return !messages_.empty(); }));
  EXPECT_NE(messages_[0].text.find("发现云纹貂"), std::string::npos);

  // Turned off with several selected: the focused one stays selected alone.
  pressKey('A', false, true);
  ASSERT_EQ(selectedRows().size(), 3u);
  choose(MultiSelectChoice.text);
  EXPECT_TRUE(GetWindowLongW(resultList(), GWL_STYLE) & LVS_SINGLESEL);
  EXPECT_EQ(selectedRows(), (std::vector<int>{focusedRow()}));
  clickRow(0);
  clickRow(2, VK_SHIFT);
  EXPECT_EQ(selectedRows(), (std::vector<int>{2}));
}

// ---- 可调整窗口大小 ----

using SizableWindow = ListChoices;

struct Places {
  std::vector<RECT> rects;
  explicit Places(int) {
    for (const FormName& name : AllControls) rects.push_back(placeInParent(controlWindow(name)));
  }
  const RECT& of(FormName name) const {
    for (std::size_t k = 0; k < std::size(AllControls); ++k) {
      if (AllControls[k] == name) return rects[k];
    }
    return rects[0];
  }
};

// Every control in the place the fixed window gives it, and the controls that take the room moved and
// grown by it: the list grows right and down, the watch list down and moves right with its caption.
void expectLaidOutWithRoom(const Places& fixed, SIZE room) {
  for (const FormName& name : AllControls) {
    SCOPED_TRACE(gbkToUtf8(name.text()));
    RECT expected = fixed.of(name);
    if (name == ResultList) {
      expected.right += room.cx;
      expected.bottom += room.cy;
    } else if (name == WatchListEdit || name == WatchListLabel) {
      OffsetRect(&expected, room.cx, 0);
      if (name == WatchListEdit) expected.bottom += room.cy;
    }
    EXPECT_EQ(text(placeInParent(controlWindow(name))), text(expected));
  }
}

// The client area of the fixed window at `dpi`: that of the 96-DPI window of 670 x 522, scaled.
SIZE fixedClientAt(int dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  const auto adjust = reinterpret_cast<AdjustForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT frame{0, 0, 0, 0};
  if (adjust) adjust(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0, 96);
  return {MulDiv(670 - (frame.right - frame.left), dpi, 96), MulDiv(522 - (frame.bottom - frame.top), dpi, 96)};
}

// The keys still to type, one a tick of a timer.
std::vector<WORD> TheKeys;

void CALLBACK typeNextKey(HWND, UINT, UINT_PTR, DWORD) {
  if (TheKeys.empty()) return;
  typeKey(TheKeys.front());
  TheKeys.erase(TheKeys.begin());
}

SIZE clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

TEST_F(SizableWindow, OnTheWindowSizesMaximisesAndKeepsItsSmallestSize) {
  EXPECT_FALSE(chosen(SizableWindowChoice.text));
  const Places fixed(0);
  const SIZE fixedClient = clientSize(window_);
  RECT fixedOuter{};
  GetWindowRect(window_, &fixedOuter);

  choose(SizableWindowChoice.text);
  EXPECT_TRUE(chosen(SizableWindowChoice.text));
  EXPECT_EQ(settings().value("view", "sizableWindow"), "1");
  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  // The client area as it was, in the wider border.
  EXPECT_EQ(clientSize(window_).cx, fixedClient.cx);
  EXPECT_EQ(clientSize(window_).cy, fixedClient.cy);
  expectLaidOutWithRoom(fixed, {0, 0});
  RECT smallest{};
  GetWindowRect(window_, &smallest);

  // Larger: the room goes to the list and the watch list.
  const SIZE room{scaledForTest(150), scaledForTest(90)};
  SetWindowPos(window_, nullptr, 0, 0, smallest.right - smallest.left + room.cx,
               smallest.bottom - smallest.top + room.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(clientSize(window_).cx, fixedClient.cx + room.cx);
  expectLaidOutWithRoom(fixed, room);
  showActive();
  savePictureIfAsked("sizable-grown");

  // Smaller than the fixed window: held at its size.
  SetWindowPos(window_, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(clientSize(window_).cx, fixedClient.cx);
  EXPECT_EQ(clientSize(window_).cy, fixedClient.cy);
  expectLaidOutWithRoom(fixed, {0, 0});

  // Maximised: the whole room of the screen.
  showActive();
  ShowWindow(window_, SW_SHOWMAXIMIZED);
  pumpFor(200);
  EXPECT_TRUE(IsZoomed(window_));
  const SIZE full = clientSize(window_);
  EXPECT_GT(full.cx, fixedClient.cx);
  EXPECT_GT(full.cy, fixedClient.cy);
  expectLaidOutWithRoom(fixed, {full.cx - fixedClient.cx, full.cy - fixedClient.cy});
  savePictureIfAsked("sizable-maximised");

  // Off again, from maximised: the fixed border, size and places exactly.
  choose(SizableWindowChoice.text);
  EXPECT_FALSE(IsZoomed(window_));
  EXPECT_EQ(GetWindowLongW(window_, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  RECT outer{};
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.right - outer.left, fixedOuter.right - fixedOuter.left);
  EXPECT_EQ(outer.bottom - outer.top, fixedOuter.bottom - fixedOuter.top);
  expectLaidOutWithRoom(fixed, {0, 0});
  EXPECT_EQ(settings().value("view", "sizableWindow"), "0");
  savePictureIfAsked("sizable-off-again");
}

// Sized from the keyboard as a user without a mouse does, with real keys: Alt+Space opens the system
// menu, S chooses its size item, an arrow picks the border and each further one moves it 8 pixels,
// Enter keeps the size. (On the test display the frame that a mouse would drag is the window manager's,
// and there is none.)
TEST_F(SizableWindow, TheSystemMenusSizeItemSizesTheWindowFromTheKeyboard) {
  choose(SizableWindowChoice.text);
  showActive();
  const Places fixed(0);
  const SIZE before = clientSize(window_);
  // The menu and the sizing run loops of their own, which take the keys only once they run: a timer,
  // which both loops serve, types one key a tick.
  TheKeys = {'S', VK_RIGHT};
  for (int step = 0; step < 15; ++step) TheKeys.push_back(VK_RIGHT);
  TheKeys.push_back(VK_RETURN);
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, typeNextKey);
  typeKey(VK_SPACE, false, false, /*alt=*/true);
  const bool typed = pumpUntil([] { return TheKeys.empty(); });
  KillTimer(nullptr, timer);
  ASSERT_TRUE(typed);
  ASSERT_TRUE(pumpUntil([&] { return clientSize(window_).cx != before.cx; }));
  pumpFor(300);
  const SIZE after = clientSize(window_);
  EXPECT_EQ(after.cx - before.cx, 15 * 8);
  EXPECT_EQ(after.cy, before.cy);
  expectLaidOutWithRoom(fixed, {after.cx - before.cx, 0});
}

TEST_F(SizableWindow, ADpiChangeLaysTheGrownWindowOutAtTheNewDpi) {
  choose(SizableWindowChoice.text);
  const int dpi = expectedDpi();
  const int otherDpi = dpi == 96 ? 144 : 96;
  // The fixed places at the other DPI, from a window that cannot be sized.
  choose(SizableWindowChoice.text);
  RECT fixedOuter{};
  GetWindowRect(window_, &fixedOuter);
  RECT suggested{0, 0, MulDiv(fixedOuter.right - fixedOuter.left, otherDpi, dpi),
                 MulDiv(fixedOuter.bottom - fixedOuter.top, otherDpi, dpi)};
  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi), reinterpret_cast<LPARAM>(&suggested));
  const Places fixedThere(0);
  const SIZE fixedClientThere = fixedClientAt(otherDpi);
  RECT back{0, 0, fixedOuter.right - fixedOuter.left, fixedOuter.bottom - fixedOuter.top};
  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&back));

  // Sizable and grown, then moved to the other DPI with a larger rectangle.
  choose(SizableWindowChoice.text);
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int wider = MulDiv(300, otherDpi, 96), taller = MulDiv(100, otherDpi, 96);
  RECT grown{0, 0, MulDiv(outer.right - outer.left, otherDpi, dpi) + wider,
             MulDiv(outer.bottom - outer.top, otherDpi, dpi) + taller};
  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi), reinterpret_cast<LPARAM>(&grown));
  const SIZE client = clientSize(window_);
  EXPECT_GT(client.cx, fixedClientThere.cx + wider / 2);
  expectLaidOutWithRoom(fixedThere, {client.cx - fixedClientThere.cx, client.cy - fixedClientThere.cy});
  // The smallest size is the fixed window's at the new DPI.
  SetWindowPos(window_, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(clientSize(window_).cx, fixedClientThere.cx);
  EXPECT_EQ(clientSize(window_).cy, fixedClientThere.cy);
  expectLaidOutWithRoom(fixedThere, {0, 0});
}

// ---- The find and the selection in sight (always there) ----

using FindBox = ListChoices;

bool rowInSight(int row) {
  RECT item{};
  item.left = LVIR_BOUNDS;
  SendMessageW(resultList(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  RECT client{};
  GetClientRect(resultList(), &client);
  return item.top >= 0 && item.bottom <= client.bottom;
}

TEST_F(FindBox, CtrlFFindsByNameOrIdAndF3GoesOnRound) {
  showActive();
  writeReply("three", ThreeRecords);
  scan("three");
  SetFocus(resultList());
  pressKey('F', false, true);
  HWND box = findBoxWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_TRUE(IsChild(box, GetFocus()));
  typeText(L"云纹");
  pumpFor(100);
  pressKey(VK_RETURN);
  EXPECT_EQ(selectedRows(), (std::vector<int>{1}));  // 云纹貂, the first from the top
  pressKey(VK_F3);
  EXPECT_EQ(selectedRows(), (std::vector<int>{2}));  // 云纹鹬
  pressKey(VK_F3);
  EXPECT_EQ(selectedRows(), (std::vector<int>{1}));  // round again
  // Nothing found: the selection stays and the box says so.
  pressKey('A', false, true);
  typeText(L"不存在");
  pumpFor(100);
  pressKey(VK_RETURN);
  EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
  wchar_t note[64] = {};
  GetDlgItemTextW(box, 101, note, 64);
  EXPECT_EQ(fromWide(note), std::string(NothingFoundText) + "不存在");
  // An ID, whole; Escape closes the box and F3 in the list goes on with the last text.
  pressKey('A', false, true);
  typeText(L"16");
  pumpFor(100);
  pressKey(VK_RETURN);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0}));
  pressKey(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(box));
  SetFocus(resultList());
  clickRow(2);
  pressKey(VK_F3);
  EXPECT_EQ(selectedRows(), (std::vector<int>{0}));
}

TEST_F(FindBox, TheFoundRowIsScrolledIntoSightAndStaysMarkedWhileTheBoxHasTheFocus) {
  EXPECT_TRUE(GetWindowLongW(resultList(), GWL_STYLE) & LVS_SHOWSELALWAYS);
  showActive();
  std::string reply = R"({"records":[)";
  for (int k = 0; k < 80; ++k) {
    reply += R"({"expiration_time":1469283623,"pokemonId":")" + std::string(k == 70 ? "25" : "1") +
             R"(","latitude":37.8,"longitude":-122.47,"uid":"r)" + std::to_string(k) + R"("},)";
  }
  reply.back() = ']';
  reply += "}";
  writeReply("many", reply);
  scan("many");
  ASSERT_EQ(rowCount(ResultList), 80);
  ASSERT_FALSE(rowInSight(70));
  pressKey('F', false, true);
  typeText(L"25");
  pumpFor(100);
  pressKey(VK_RETURN);
  EXPECT_EQ(selectedRows(), (std::vector<int>{70}));
  EXPECT_TRUE(rowInSight(70));
  // The box covers none of the list.
  RECT box{}, list{}, overlap{};
  GetWindowRect(findBoxWindow(), &box);
  GetWindowRect(resultList(), &list);
  EXPECT_FALSE(IntersectRect(&overlap, &box, &list)) << text(box) << " over " << text(list);
  savePictureIfAsked("find-box");
  // The box has the focus; the found row is still drawn as selected, not in the list's white.
  ASSERT_TRUE(IsChild(findBoxWindow(), GetFocus()));
  UpdateWindow(resultList());
  pumpFor(200);
  RECT item{};
  item.left = LVIR_LABEL;
  SendMessageW(resultList(), LVM_GETITEMRECT, 70, reinterpret_cast<LPARAM>(&item));
  POINT inside{item.right - 4, (item.top + item.bottom) / 2};
  ClientToScreen(resultList(), &inside);
  const WindowDc screen(nullptr);
  EXPECT_NE(GetPixel(screen.get(), inside.x, inside.y), RGB(255, 255, 255));
  pressKey(VK_ESCAPE);
}

// ---- Kept in the settings file ----

// Each choice, and the size of the window that can be sized, comes back at the next start; a size
// changed is in the file when the window closes.
TEST_F(ListChoices, EachChoiceAndTheWindowsSizeComeBackAtTheNextStart) {
  const std::wstring folder = ownDirectory() + L"\\list-choices-test";
  const std::wstring path = folder + L"\\Vantelo.ini";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::string file =
      "[view]\r\nkeepSort=1\r\nmultiSelect=1\r\nsizableWindow=1\r\n[window]\r\nwidth=760\r\nheight=560\r\n";
  ASSERT_TRUE(writeFileBytes(path, file));
  startWithSettingsIn(folder);
  EXPECT_TRUE(GetWindowLongW(window_, GWL_STYLE) & WS_THICKFRAME);
  EXPECT_FALSE(GetWindowLongW(resultList(), GWL_STYLE) & LVS_SINGLESEL);
  for (std::string_view choice : {KeepSortChoice.text, MultiSelectChoice.text, SizableWindowChoice.text}) {
    EXPECT_TRUE(chosen(choice)) << gbkToUtf8(choice);
  }
  RECT outer{};
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.right - outer.left, scaledForTest(760));
  EXPECT_EQ(outer.bottom - outer.top, scaledForTest(560));
  EXPECT_NEAR((outer.left + outer.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);

  // Made larger, then closed: the new size, at 96 DPI, is in the file.
  SetWindowPos(window_, nullptr, 0, 0, scaledForTest(800), scaledForTest(600), SWP_NOMOVE | SWP_NOZORDER);
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_NE(fileBytesOf(path).find("[window]\r\nwidth=800\r\nheight=600\r\n"), std::string::npos) << fileBytesOf(path);
  dropWaitingMessages();
  // Every choice off again for the next test, in a window made for it.
  window_ = createMainWindow(GetModuleHandleW(nullptr));
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A window left maximised opens maximised again, over the size it had before (what a restore gives
// back); one not maximised when it closes is no longer kept as maximised. Asked to start minimised or
// hidden, the program does as it is asked. (On the test display there is no window manager, and Wine
// takes a window shown maximised before it was mapped as maximised for good: the restore is seen in
// the window's normal place, and a window shown normally stands for one restored.)
TEST_F(ListChoices, AWindowLeftMaximisedOpensMaximisedOverItsKeptSize) {
  const std::wstring folder = ownDirectory() + L"\\maximised-test";
  const std::wstring path = folder + L"\\Vantelo.ini";
  CreateDirectoryW(folder.c_str(), nullptr);
  ASSERT_TRUE(writeFileBytes(path, "[view]\r\nsizableWindow=1\r\n[window]\r\nwidth=760\r\nheight=560\r\n"));
  const auto start = [&] { startWithSettingsIn(folder); };
  start();
  EXPECT_EQ(firstShowCommand(SW_SHOWNORMAL), SW_SHOWNORMAL);
  ShowWindow(window_, SW_SHOWNORMAL);
  ShowWindow(window_, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(window_));
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_NE(fileBytesOf(path).find("width=760\r\nheight=560\r\nmaximized=1\r\n"), std::string::npos)
      << fileBytesOf(path);

  start();
  EXPECT_EQ(firstShowCommand(SW_SHOWDEFAULT), SW_SHOWMAXIMIZED);
  EXPECT_EQ(firstShowCommand(SW_SHOWMINNOACTIVE), SW_SHOWMINNOACTIVE);
  EXPECT_EQ(firstShowCommand(SW_HIDE), SW_HIDE);
  ShowWindow(window_, firstShowCommand(SW_SHOWNORMAL));
  EXPECT_TRUE(IsZoomed(window_));
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ASSERT_TRUE(GetWindowPlacement(window_, &placement));
  EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, scaledForTest(760));
  EXPECT_EQ(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top, scaledForTest(560));
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_NE(fileBytesOf(path).find("maximized=1"), std::string::npos) << fileBytesOf(path);

  start();
  ShowWindow(window_, SW_SHOWNORMAL);
  ASSERT_FALSE(IsZoomed(window_));
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(fileBytesOf(path).find("maximized"), std::string::npos) << fileBytesOf(path);
  start();
  EXPECT_EQ(firstShowCommand(SW_SHOWNORMAL), SW_SHOWNORMAL);
  SendMessageW(window_, WM_CLOSE, 0, 0);
  dropWaitingMessages();
  window_ = createMainWindow(GetModuleHandleW(nullptr));
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
