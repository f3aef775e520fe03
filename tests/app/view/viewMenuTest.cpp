// The 视图 submenu of the system menu: its check items, off in a fresh folder, each flipping its choice,
// which is in the settings file and back at the next start.
#include <windows.h>

#include <string>
#include <vector>

#include "app/keptChoices.h"
#include "app/mainWindow.h"
#include "app/results/resultColumns.h"
#include "app/settings/settingsFile.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/view/optionalColumnsList.h"
#include "app/view/viewChoices.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "tools/wine/remoteWindow.h"

namespace {

// The items of the submenu `text` of the real system menu, as it shows when it opens: text and check mark.
std::vector<std::pair<std::string, bool>> submenuItems(HWND window, std::string_view text, UINT* firstId = nullptr) {
  HMENU system = GetSystemMenu(window, FALSE);
  SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, TRUE));
  std::vector<std::pair<std::string, bool>> items;
  for (int index = 0; index < GetMenuItemCount(system); ++index) {
    wchar_t name[64] = {};
    GetMenuStringW(system, static_cast<UINT>(index), name, 64, MF_BYPOSITION);
    HMENU submenu = GetSubMenu(system, index);
    if (!submenu || fromWide(name) != text) continue;
    SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), MAKELPARAM(index, FALSE));
    for (int item = 0; item < GetMenuItemCount(submenu); ++item) {
      GetMenuStringW(submenu, static_cast<UINT>(item), name, 64, MF_BYPOSITION);
      items.emplace_back(fromWide(name),
                         (GetMenuState(submenu, static_cast<UINT>(item), MF_BYPOSITION) & MF_CHECKED) != 0);
      if (item == 0 && firstId) *firstId = GetMenuItemID(submenu, item);
    }
  }
  return items;
}

class ViewMenu : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = ownDirectory() + L"\\view-menu-test";
    CreateDirectoryW(folder_.c_str(), nullptr);
    DeleteFileW((folder_ + L"\\Vantelo.ini").c_str());
    resetSettingsForTests(folder_, folder_);
  }
  void TearDown() override {
    stopKeepingChoices();
    MainWindowTest::TearDown();
    resetSettingsForTests();
  }

  // The window made again as at the next start, the settings file read afresh.
  void startAgain() {
    resetSettingsForTests(folder_, folder_);
    startProgramAgain();
  }

  std::wstring folder_;
};

using Items = std::vector<std::pair<std::string, bool>>;

// The 视图 submenu's items and checks with every choice off but 剩余时间, as `timeLeft` says.
Items viewItems(bool timeLeft) {
  return {{"剩余时间", timeLeft},    {"距中心", false},   {"", false},
          {"可调整窗口大小", false}, {"保持排序", false}, {"多选", false}};
}

TEST_F(ViewMenu, TheSystemMenuHasTheViewSubmenuWithEveryChoiceOff) {
  EXPECT_EQ(submenuItems(window_, ViewMenuText), viewItems(false));
}

TEST_F(ViewMenu, AnItemFlipsItsChoiceWhichIsKeptForTheNextStart) {
  restoreKeptChoices();
  UINT first = 0;
  submenuItems(window_, ViewMenuText, &first);
  ASSERT_NE(first, 0u);
  SendMessageW(window_, WM_SYSCOMMAND, first, 0);
  EXPECT_TRUE(viewChoiceOn(TimeLeftColumnChoice));
  EXPECT_EQ(submenuItems(window_, ViewMenuText), viewItems(true));
  SendMessageW(window_, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(window_));
  EXPECT_NE(fileBytesOf(folder_ + L"\\Vantelo.ini").find("[view]\r\ntimeLeftColumn=1\r\n"), std::string::npos)
      << fileBytesOf(folder_ + L"\\Vantelo.ini");
  startAgain();
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(submenuItems(window_, ViewMenuText), viewItems(true));
  EXPECT_EQ(optionalColumnIndex(TimeLeftColumnChoice), ResultColumnCount);
  EXPECT_EQ(columnCount(ResultList), ResultColumnCount + 1);
  // Chosen again: off.
  SendMessageW(window_, WM_SYSCOMMAND, first, 0);
  EXPECT_FALSE(viewChoiceOn(TimeLeftColumnChoice));
  EXPECT_EQ(columnCount(ResultList), ResultColumnCount);
}

// What start-up makes of the values in the file: "1" on, "0" off, anything else off and a fault.
TEST_F(ViewMenu, AValueOtherThanOneOrZeroIsAFaultAndLeavesTheChoiceOff) {
  const struct {
    const char* timeLeft;
    const char* distance;
    bool timeLeftOn, distanceOn, faulty;
  } cases[] = {
      {"1", "1", true, true, false},
      {"0", "1", false, true, false},
      {"2", "0", false, false, true},
      {"yes", "1", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.timeLeft) + " " + c.distance);
    const std::string text =
        std::string("[view]\r\ntimeLeftColumn=") + c.timeLeft + "\r\ndistanceColumn=" + c.distance + "\r\n";
    ASSERT_TRUE(writeFileBytes(folder_ + L"\\Vantelo.ini", text));
    stopKeepingChoices();
    DestroyWindow(window_);
    startAgain();
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(optionalColumnIndex(TimeLeftColumnChoice) >= 0, c.timeLeftOn);
    EXPECT_EQ(optionalColumnIndex(DistanceColumnChoice) >= 0, c.distanceOn);
    EXPECT_EQ(columnCount(ResultList), ResultColumnCount + (c.timeLeftOn ? 1 : 0) + (c.distanceOn ? 1 : 0));
    EXPECT_EQ(controlText(StatusLabel) == FaultySettingsText, c.faulty) << gbkToUtf8(controlText(StatusLabel));
  }
}

}  // namespace
