// The favourite places in the real window: added through the real name dialog typed into, shown in the
// system menu and the list's menu, chosen (the boxes and a scan), set as the start-up centre across a
// restart, and deleted through the real list dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/keptChoices.h"
#include "app/mainWindow.h"
#include "app/places/placeDialogs.h"
#include "app/places/places.h"
#include "app/places/placesCommands.h"
#include "app/settings/settingsFile.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "tools/wine/remoteWindow.h"

namespace {

std::wstring folderOfTests() { return ownDirectory() + L"\\places-test"; }

// The submenu 收藏地点 of `place`'s menu.
std::vector<MenuItemView> placesMenu(MenuPlace place) {
  for (const MenuItemView& item : menuOf(place)) {
    if (item.kind == MenuItemView::Kind::Submenu && item.text == PlacesMenuText) return item.submenu;
  }
  return {};
}

int idOf(std::string_view text) {
  for (const MenuItemView& item : placesMenu(MenuPlace::SystemMenu)) {
    if (item.kind == MenuItemView::Kind::Command && item.text == text) return item.id;
  }
  return 0;
}

std::vector<std::string> commandTexts(const std::vector<MenuItemView>& items) {
  std::vector<std::string> texts;
  for (const MenuItemView& item : items)
    texts.push_back(item.kind == MenuItemView::Kind::Separator ? "-" : gbkToUtf8(item.text));
  return texts;
}

// What a dialog's driver does once the dialog is up: `act` gets the dialog's window.
struct DialogDriver {
  std::wstring caption;
  std::function<void(HWND)> act;
  bool done = false;
};
DialogDriver Driver;

void CALLBACK driveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  if (Driver.done) return;
  HWND dialog = FindWindowW(L"#32770", Driver.caption.c_str());
  if (!dialog || !IsWindowVisible(dialog)) return;
  Driver.done = true;
  KillTimer(nullptr, timer);
  SetForegroundWindow(dialog);
  Driver.act(dialog);
}

// Runs the command `text` of the 收藏地点 submenu while `act` drives the dialog with caption `caption`.
void runWithDialog(std::string_view text, std::string_view caption, std::function<void(HWND)> act) {
  Driver = {toWide(caption), std::move(act), false};
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, driveDialog);
  const int id = idOf(text);
  ASSERT_NE(id, 0) << gbkToUtf8(text);
  EXPECT_TRUE(runCommandWithId(id));
  KillTimer(nullptr, timer);
  EXPECT_TRUE(Driver.done) << "no dialog " << gbkToUtf8(caption);
}

std::wstring textOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// The dialog's edit box and list box have the identifier 100.
constexpr int DialogBox = 100;

class Places : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CreateDirectoryW(folderOfTests().c_str(), nullptr);
    DeleteFileW((folderOfTests() + L"\\Vantelo.ini").c_str());
    forgetPlacesForTests();
    resetSettingsForTests(folderOfTests(), folderOfTests());
    restart();
    showActive();
  }
  void TearDown() override {
    stopKeepingChoices();
    MainWindowTest::TearDown();
    forgetPlacesForTests();
    resetSettingsForTests();
  }

  // The program closed and started again, with its choices kept.
  void restart() {
    if (IsWindow(window_)) SendMessageW(window_, WM_CLOSE, 0, 0);
    forgetPlacesForTests();
    resetSettingsForTests(folderOfTests(), folderOfTests());
    startProgramAgain();
    pumpMessages();
  }

  // 收藏当前中心… with the boxes' texts, the name typed over the one offered.
  void addPlace(const char* latitude, const char* longitude, const std::wstring& name,
                std::wstring* offered = nullptr) {
    setControlText(LatitudeEdit, latitude);
    setControlText(LongitudeEdit, longitude);
    runWithDialog(AddPlaceText, AddPlaceCaption, [name, offered](HWND dialog) {
      if (offered) *offered = textOf(GetDlgItem(dialog, DialogBox));
      if (!name.empty()) typeText(name);
      typeKey(VK_RETURN);
    });
  }
};

TEST_F(Places, AddedChosenSetAsStartUpCentreAndDeleted) {
  EXPECT_EQ(commandTexts(placesMenu(MenuPlace::SystemMenu)),
            (std::vector<std::string>{gbkToUtf8(AddPlaceText), "-", gbkToUtf8(NoPlacesText), "-",
                                      gbkToUtf8(SetStartCentreText), gbkToUtf8(ResetStartCentreText),
                                      gbkToUtf8(DeletePlaceText)}));

  // The name offered is the two coordinates; a name typed over it keeps characters GBK lacks and the
  // signs of the settings file's own syntax.
  std::wstring offered;
  const std::wstring name = L"家 = [湾] ; \u0E01";
  addPlace("37.8", "-122.4", name, &offered);
  EXPECT_EQ(offered, L"37.8,-122.4");
  addPlace("37.81", "-122.45", L"", nullptr);  // the name offered, as it is
  ASSERT_EQ(favouritePlaces().size(), 2u);
  EXPECT_EQ(favouritePlaces()[0].nameUtf8, utf16ToUtf8(std::u16string(name.begin(), name.end())));
  EXPECT_EQ(favouritePlaces()[1].nameUtf8, "37.81,-122.45");

  // In both menus, by name, between the two separators; the real system menu has them when it opens.
  for (MenuPlace place : {MenuPlace::SystemMenu, MenuPlace::ResultList}) {
    const std::vector<std::string> texts = commandTexts(placesMenu(place));
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[2], gbkToUtf8(fromWide(name)));
    EXPECT_EQ(texts[3], "37.81,-122.45");
  }
  HMENU system = GetSystemMenu(window_, FALSE);
  SendMessageW(window_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, TRUE));
  HMENU submenu = nullptr;
  for (int k = 0; k < GetMenuItemCount(system); ++k) {
    wchar_t text[64] = {};
    GetMenuStringW(system, static_cast<UINT>(k), text, 64, MF_BYPOSITION);
    if (text == toWide(PlacesMenuText)) submenu = GetSubMenu(system, k);
  }
  ASSERT_NE(submenu, nullptr);
  wchar_t second[64] = {};
  GetMenuStringW(submenu, 3, second, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(second), L"37.81,-122.45");

  // Chosen: its texts into the boxes, and a scan of them.
  writeReply("37.8", ThreeRecords);
  setControlText(LatitudeEdit, "1");
  setControlText(LongitudeEdit, "2");
  const std::vector<MenuItemView> menu = placesMenu(MenuPlace::ResultList);
  ASSERT_TRUE(runCommandWithId(menu[2].id));
  EXPECT_EQ(controlText(LatitudeEdit), "37.8");
  EXPECT_EQ(controlText(LongitudeEdit), "-122.4");
  EXPECT_EQ(lastRequestPath(), "/map/data/37.8/-122.4");
  EXPECT_EQ(rowCount(ResultList), 3);

  // 设为启动中心: the next start has them in the boxes, and the places are still there.
  ASSERT_TRUE(runCommandWithId(idOf(SetStartCentreText)));
  restart();
  EXPECT_EQ(controlText(LatitudeEdit), "37.8");
  EXPECT_EQ(controlText(LongitudeEdit), "-122.4");
  ASSERT_EQ(favouritePlaces().size(), 2u);
  EXPECT_EQ(favouritePlaces()[0].nameUtf8, utf16ToUtf8(std::u16string(name.begin(), name.end())));
  // 恢复默认启动中心: the default texts again.
  ASSERT_TRUE(runCommandWithId(idOf(ResetStartCentreText)));
  restart();
  EXPECT_EQ(controlText(LatitudeEdit), "37.807976");
  EXPECT_EQ(controlText(LongitudeEdit), "-122.475876");
  EXPECT_EQ(controlText(StatusLabel), "欢迎使用本工具，Quillmark");

  // 删除收藏…: the second place, chosen in the list with the arrow key.
  showActive();
  std::vector<std::wstring> listed;
  runWithDialog(DeletePlaceText, DeletePlaceCaption, [&listed](HWND dialog) {
    HWND list = GetDlgItem(dialog, DialogBox);
    for (int k = 0; k < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++k) {
      wchar_t text[64] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
      listed.push_back(text);
    }
    typeKey(VK_DOWN);
    typeKey(VK_RETURN);
  });
  EXPECT_EQ(listed, (std::vector<std::wstring>{name, L"37.81,-122.45"}));
  ASSERT_EQ(favouritePlaces().size(), 1u);
  EXPECT_EQ(favouritePlaces()[0].latitude, "37.8");
  restart();
  EXPECT_EQ(favouritePlaces().size(), 1u);
}

// Escape in either dialog changes nothing; a centre that is no coordinate is not kept.
TEST_F(Places, CancelledOrInvalidChangesNothing) {
  setControlText(LatitudeEdit, "37.8");
  runWithDialog(AddPlaceText, AddPlaceCaption, [](HWND) {
    typeText(L"abc");
    typeKey(VK_ESCAPE);
  });
  EXPECT_TRUE(favouritePlaces().empty());
  EXPECT_TRUE(messages_.empty());

  setControlText(LatitudeEdit, "north");
  ASSERT_TRUE(runCommandWithId(idOf(AddPlaceText)));
  ASSERT_TRUE(runCommandWithId(idOf(SetStartCentreText)));
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, BadCentreText);
  EXPECT_TRUE(favouritePlaces().empty());
  EXPECT_FALSE(startCentreKept());

  addPlace("1", "2", L"x");
  ASSERT_EQ(favouritePlaces().size(), 1u);
  runWithDialog(DeletePlaceText, DeletePlaceCaption, [](HWND) { typeKey(VK_ESCAPE); });
  EXPECT_EQ(favouritePlaces().size(), 1u);
}

}  // namespace
