// The keyboard and clipboard of a list tool, with real input: Enter and Ctrl+C on the selected row,
// the list's context menu opened by a right click, the context-menu key and Shift+F10, F5, the
// system menu's commands, the tooltips of the navigation buttons, the names a screen reader is given
// and the wait pointer during a scan.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/commands/commandTexts.h"
#include "app/commands/controlHelp.h"
#include "app/mainWindow.h"
#include "app/scan/scanTexts.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "tools/wine/remoteWindow.h"

namespace {

// The share message of row 1 of ThreeRecords (1, 云纹貂).
std::string secondRowMessage() {
  return "发现云纹貂，坐标（纬度,经度）：37.81,-122.48，消失时间：" + onThisClock("2016-7-23 22:21:23");
}

using SeenItem = SeenMenuItem;

// The menu's first group, the list's own two copies; other features add their groups after it.
std::vector<SeenItem> ownGroup(const std::vector<SeenItem>& items) {
  return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(items.size(), 2))};
}

std::string utf8(const std::vector<SeenItem>& items) {
  std::string text;
  for (const SeenItem& item : items) {
    text.push_back('[');
    text.append(gbkToUtf8(item.text));
    if (!item.enabled) text.append(" (greyed)");
    text.push_back(']');
  }
  return text;
}

// The main window shown and active, with the three rows of a scan.
class ListCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    showActive();
    writeReply("three", ThreeRecords);
    scan("three");
    ASSERT_EQ(rowCount(ResultList), 3);
    messages_.clear();
  }

  void select(int row) {
    HWND list = controlWindow(ResultList);
    SetFocus(list);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = row >= 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(list, LVM_SETITEMSTATE, row >= 0 ? static_cast<WPARAM>(row) : static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&item));
    pumpMessages();
  }

  POINT rowCentre(int row) const {
    RECT rect{};
    rect.left = LVIR_LABEL;
    SendMessageW(controlWindow(ResultList), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
};

TEST_F(ListCommands, EnterOnASelectedRowDoesWhatADoubleClickDoes) {
  select(1);
  emptyClipboard();
  const int requests = mapDataRequestCount();
  pressKey(VK_RETURN);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, copiedMessageText(secondRowMessage()));
  EXPECT_EQ(clipboardText(), secondRowMessage());
  EXPECT_EQ(clipboardUnicodeText(), toWide(secondRowMessage()));
  // No scan: the rows stay, the server was not asked.
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(mapDataRequestCount(), requests);
}

TEST_F(ListCommands, EnterOnTheListWithoutASelectedRowStillPressesScan) {
  select(-1);
  setControlText(LatitudeEdit, "three");
  setControlText(LongitudeEdit, "-122.3");
  pressKey(VK_RETURN);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(lastRequestPath(), "/map/data/three/-122.3");
  EXPECT_EQ(rowCount(ResultList), 3);
}

TEST_F(ListCommands, CtrlCCopiesTheShareMessageWithoutABox) {
  select(1);
  emptyClipboard();
  pressKey('C', false, true);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(clipboardText(), secondRowMessage());
  EXPECT_EQ(clipboardUnicodeText(), toWide(secondRowMessage()));
  // In an edit box Ctrl+C is the box's own copy of its selected text.
  HWND latitude = controlWindow(LatitudeEdit);
  SetFocus(latitude);
  setControlText(LatitudeEdit, "37.5");
  SendMessageW(latitude, EM_SETSEL, 0, -1);
  pressKey('C', false, true);
  EXPECT_EQ(clipboardText(), "37.5");
  // Without a selected row the list copies nothing.
  select(-1);
  emptyClipboard();
  pressKey('C', false, true);
  EXPECT_EQ(clipboardText(), "");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ListCommands, ARightClickOnARowOffersBothCopiesAndCopiesTheCoordinates) {
  emptyClipboard();
  const std::vector<SeenItem> items =
      useMenu([&] { clickAt(controlWindow(ResultList), rowCentre(2), 1, true); }, {VK_DOWN, VK_DOWN, VK_RETURN});
  // The click selected the row first.
  EXPECT_EQ(selectedRow(ResultList), 2);
  EXPECT_EQ(utf8(ownGroup(items)), utf8({{"复制分享消息\tEnter", true}, {"复制坐标", true}}));
  EXPECT_EQ(clipboardText(), "37.82,-122.49");
  EXPECT_EQ(clipboardUnicodeText(), L"37.82,-122.49");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ListCommands, TheContextMenuKeyAndShiftF10OpenTheMenuOfTheSelectedRow) {
  select(1);
  emptyClipboard();
  std::vector<SeenItem> items = useMenu([] { typeKey(VK_APPS); }, {VK_DOWN, VK_RETURN});
  EXPECT_EQ(utf8(ownGroup(items)), utf8({{"复制分享消息\tEnter", true}, {"复制坐标", true}}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, copiedMessageText(secondRowMessage()));
  EXPECT_EQ(clipboardText(), secondRowMessage());

  items = useMenu([] { typeKey(VK_F10, true); }, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(utf8(ownGroup(items)), utf8({{"复制分享消息\tEnter", true}, {"复制坐标", true}}));
  EXPECT_EQ(clipboardText(), "37.81,-122.48");
}

TEST_F(ListCommands, WithoutASelectedRowTheItemsAreGreyed) {
  select(-1);
  emptyClipboard();
  const std::vector<SeenItem> items = useMenu([] { typeKey(VK_APPS); }, {VK_DOWN, VK_RETURN});
  EXPECT_EQ(utf8(ownGroup(items)), utf8({{"复制分享消息\tEnter", false}, {"复制坐标", false}}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(clipboardText(), "");
}

TEST_F(ListCommands, F5ScansAgainOnlyWhileScanCanBePressed) {
  setControlText(LatitudeEdit, "three");
  setControlText(LongitudeEdit, "-122.6");
  SetFocus(controlWindow(WatchListEdit));
  pressKey(VK_F5);
  EXPECT_EQ(lastRequestPath(), "/map/data/three/-122.6");
  EXPECT_EQ(rowCount(ResultList), 3);
  EXPECT_EQ(gbkToUtf8(controlText(StatusLabel)), gbkToUtf8(scanFinishedText(3)));
  // F5 typed nothing into the watch list.
  EXPECT_EQ(controlText(WatchListEdit), "霜角獾\r\n");

  setControlEnabled(ScanButton, false);
  const int requests = mapDataRequestCount();
  pressKey(VK_F5);
  EXPECT_EQ(mapDataRequestCount(), requests);
  setControlEnabled(ScanButton, true);
}

// A feature's rows as the later features add theirs: a submenu of radio items and a command with a
// key, in the system menu.
int Choice = 1;
int Toggles = 0;
constexpr Command ChooseOne{"每1分钟", [] { Choice = 1; }, [] { return CommandState{true, Choice == 1}; }, {}, true};
constexpr Command ChooseTwo{"每2分钟", [] { Choice = 2; }, [] { return CommandState{true, Choice == 2}; }, {}, true};
constexpr Command Toggle{"开关", [] { ++Toggles; }, nullptr, {.virtualKey = VK_F9}};
constexpr MenuEntry Choices[] = {commandEntry(ChooseOne), commandEntry(ChooseTwo)};
constexpr MenuEntry SystemRows[] = {submenuEntry("间隔", Choices), commandEntry(Toggle)};

// The checked state of the items of the submenu at `position` of `menu`, and whether each is a radio item.
std::vector<std::pair<bool, bool>> submenuMarks(HMENU menu, int position) {
  std::vector<std::pair<bool, bool>> marks;
  HMENU submenu = GetSubMenu(menu, position);
  for (int index = 0; submenu && index < GetMenuItemCount(submenu); ++index) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    GetMenuItemInfoW(submenu, static_cast<UINT>(index), TRUE, &info);
    marks.push_back({(info.fState & MFS_CHECKED) != 0, (info.fType & MFT_RADIOCHECK) != 0});
  }
  return marks;
}

TEST_F(ListCommands, AFeatureAddsSystemMenuItemsAndKeysWithOneCall) {
  // The rows go in before the window is made, as the program's registrations do; they are dropped at
  // the end (the program's own are registered again with the next window).
  struct DropRows {
    ~DropRows() { forgetCommandsForTest(); }
  } dropRows;
  addMenuEntries(MenuPlace::SystemMenu, SystemRows);
  DestroyWindow(window_);
  pumpMessages();
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  window_ = createMainWindow(GetModuleHandleW(nullptr));
  ASSERT_NE(window_, nullptr);
  showActive();

  HMENU system = GetSystemMenu(window_, FALSE);
  const int count = GetMenuItemCount(system);
  ASSERT_GE(count, 3);
  EXPECT_TRUE(GetMenuState(system, static_cast<UINT>(count - 3), MF_BYPOSITION) & MF_SEPARATOR);
  wchar_t text[64] = {};
  GetMenuStringW(system, static_cast<UINT>(count - 2), text, 64, MF_BYPOSITION);
  EXPECT_EQ(fromWide(text), "间隔");
  GetMenuStringW(system, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
  EXPECT_EQ(fromWide(text), "开关\tF9");

  // Opened from the keyboard (Alt+Space): the states are those of the moment it opens; Up goes to the
  // last item, which Enter chooses.
  Choice = 2;
  Toggles = 0;
  std::vector<std::pair<bool, bool>> marks;
  useMenu(
      [] {
        INPUT keys[4] = {};
        for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[3].ki.wVk = VK_MENU;
        keys[1].ki.wVk = keys[2].ki.wVk = VK_SPACE;
        keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(4, keys, sizeof(INPUT));
      },
      {VK_UP, VK_RETURN});
  EXPECT_EQ(Toggles, 1);
  marks = submenuMarks(system, count - 2);
  EXPECT_EQ(marks, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
  // Its key runs it too.
  pressKey(VK_F9);
  EXPECT_EQ(Toggles, 2);
  // The system's own commands still reach the system: SC_CLOSE closes the window.
  SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(window_));
}

struct TipCase {
  FormName button;
  const char* arrow;  // the button's own text
  const char* tip;
};

// Each tooltip says the step that the button's command really takes (app/commands/commandTexts.h's ArrowSteps).
constexpr TipCase Tips[] = {
    {UpButton, "↑", "纬度 +0.02（向北）并扫描"},
    {DownButton, "↓", "纬度 -0.02（向南）并扫描"},
    {LeftButton, "←", "经度 +0.02（向东）并扫描"},
    {RightButton, "→", "经度 -0.02（向西）并扫描"},
    {CentreButton, "◎", "回到默认中心（37.807976,-122.475876）并扫描"},
};

TEST_F(ListCommands, TheNavigationButtonsSayWhatTheyDoInTheirTooltips) {
  HWND tooltips = controlTooltips();
  ASSERT_NE(tooltips, nullptr);
  for (const TipCase& c : Tips) {
    SCOPED_TRACE(gbkToUtf8(c.tip));
    EXPECT_EQ(navigationHelpText(c.button), c.tip);
    HWND button = controlWindow(c.button);
    RECT place{};
    GetClientRect(button, &place);
    POINT centre{place.right / 2, place.bottom / 2};
    ClientToScreen(button, &centre);
    SetCursorPos(centre.x + 1, centre.y + 1);
    pumpFor(50);
    SetCursorPos(centre.x, centre.y);
    // The tooltip shows after the mouse has rested on the button a moment.
    HWND shownFor = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      if (!IsWindowVisible(tooltips) ||
          !SendMessageW(tooltips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return false;
      }
      shownFor = reinterpret_cast<HWND>(tool.uId);
      return shownFor == button;
    }));
    wchar_t text[128] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = text;
    SendMessageW(tooltips, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(gbkToUtf8(fromWide(text)), gbkToUtf8(c.tip));
    // The button still shows its arrow.
    EXPECT_EQ(controlText(c.button), c.arrow);
  }
}

// The name a screen reader is given for a control: the name of its client object.
std::string accessibleName(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return "(no accessible object)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text;
  if (SUCCEEDED(object->get_accName(self, &name)) && name) {
    text = fromWide(std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
  }
  object->Release();
  return text;
}

TEST_F(ListCommands, ScreenReadersAreGivenNamesThatSayMoreThanAnArrow) {
  const HRESULT given = accessibleNamesResult();
  for (const TipCase& c : Tips) {
    const std::string name = accessibleName(controlWindow(c.button));
    if (SUCCEEDED(given)) {
      EXPECT_EQ(gbkToUtf8(name), gbkToUtf8(c.tip));
    } else {
      // Only a system without the annotation service may leave the names as they were (Wine 8
      // answers E_NOTIMPL); the reader then says the visible text.
      EXPECT_EQ(given, E_NOTIMPL);
      EXPECT_EQ(name, c.arrow);
    }
  }
  if (SUCCEEDED(given)) {
    EXPECT_EQ(accessibleName(controlWindow(ResultList)), "扫描结果");
  }
}

// The pointer the window shows, read by a timer during a slow scan.
HCURSOR PointerDuringScan = nullptr;
void CALLBACK readPointer(HWND, UINT, UINT_PTR, DWORD) {
  if (controlText(StatusLabel) == ScanStartedText) PointerDuringScan = GetCursor();
}

TEST_F(ListCommands, TheWaitPointerShowsOverTheWindowWhileAScanRuns) {
  const HCURSOR wait = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_APPSTARTING));
  const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  HWND list = controlWindow(ResultList);
  RECT place{};
  GetWindowRect(list, &place);
  SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  pumpFor(100);
  EXPECT_EQ(GetCursor(), arrow);
  PointerDuringScan = nullptr;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, readPointer);
  scan("hold2-three");
  KillTimer(nullptr, timer);
  EXPECT_EQ(PointerDuringScan, wait);
  // Back to the arrow when the scan has ended, without the mouse moving.
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
