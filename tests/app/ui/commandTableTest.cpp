// The command table: identifiers, the menus built from the registered entries with their states, the
// keys and their focus, and the result columns every part of the window reads.
#include "app/ui/commandTable.h"

#include <gtest/gtest.h>

#include "app/commands/commandTexts.h"
#include "app/results/resultColumns.h"

namespace {

// Every command of this test runs countRun, so the counter tells that something ran but not which
// command it was.
int Runs = 0;
// Read by whenEnabled each time a state is asked for, so a test greys commands by changing it,
// without registering them again.
bool Enabled = true;
int Interval = 2;

void countRun() { ++Runs; }
CommandState whenEnabled() { return {Enabled, false}; }

// Enter belongs to this command only while the result list has the focus. The control is named by
// its address, which the key cases pass in as well.
constexpr Command Share{"复制分享消息", countRun, whenEnabled, {.virtualKey = 0x0D, .whileFocused = &ResultList}};
constexpr Command Coordinates{"复制坐标", countRun, whenEnabled};
constexpr Command Again{"", countRun, whenEnabled, {.virtualKey = 0x74}};  // F5
constexpr Command Quiet{"", countRun, whenEnabled, {.virtualKey = 'C', .control = true, .whileFocused = &ResultList}};
// The same key as Quiet, but bound to no control. Without a state function it stays enabled
// whatever Enabled says.
constexpr Command Global{"", countRun, nullptr, {.virtualKey = 'C', .control = true}};
// The last value makes the menu show the item as a radio choice. The lambda captures nothing, so
// it fits a plain function pointer and the command can be constexpr; it reads Interval when
// called.
constexpr Command EveryTwo{"2分钟", countRun, [] { return CommandState{true, Interval == 2}; }, {}, true};
constexpr Command EveryFive{"5分钟", countRun, [] { return CommandState{true, Interval == 5}; }, {}, true};
constexpr Command Stop{"停止", countRun};
constexpr Command Radar{"雷达", countRun, nullptr, {.virtualKey = 0x71}};  // F2

// An entry refers to the command object itself, not to a copy: identifiers and lookups below go by
// the addresses of Share and Coordinates.
constexpr MenuEntry ListEntries[] = {commandEntry(Share), commandEntry(Coordinates)};
constexpr MenuEntry WatchEntries[] = {commandEntry(EveryTwo), commandEntry(EveryFive), separatorEntry(),
                                      commandEntry(Stop)};
constexpr MenuEntry WatchMenu[] = {submenuEntry("自动扫描", WatchEntries)};
constexpr MenuEntry RadarMenu[] = {commandEntry(Radar)};
// The array holds a copy of Again, so the registered command is Keys[0], and the tests must
// compare with its address.
constexpr Command Keys[] = {Again};

class CommandTable : public testing::Test {
 protected:
  void SetUp() override {
    // Registered commands outlive a test. They are dropped before and after each one, or the exact
    // counts below would include what others had registered.
    forgetCommandsForTest();
    Runs = 0;
    Enabled = true;
    Interval = 2;
  }
  void TearDown() override { forgetCommandsForTest(); }
};

TEST_F(CommandTable, IdentifiersAreDistinctStableAndKeepTheLowBitsClear) {
  addMenuEntries(MenuPlace::ResultList, ListEntries);
  addMenuEntries(MenuPlace::SystemMenu, WatchMenu);
  addCommands(Keys);
  // Only commands count, not separators or the submenu itself: two from the list, three from the
  // watch menu and one key make six.
  const Command* all[] = {&Share, &Coordinates, &EveryTwo, &EveryFive, &Stop, &Keys[0]};
  ASSERT_EQ(knownCommands().size(), std::size(all));
  for (std::size_t k = 0; k < std::size(all); ++k) {
    const int id = commandId(*all[k]);
    // Windows uses the low four bits of a WM_SYSCOMMAND identifier itself, so two commands
    // differing only there could not be told apart in the system menu.
    EXPECT_EQ(id & 0xF, 0) << k;
    EXPECT_GE(id, FirstCommandId);
    EXPECT_LT(id, 0xF000) << "system menu identifiers stay below the system's own";
    EXPECT_EQ(commandWithId(id), all[k]);
    for (std::size_t j = 0; j < k; ++j) EXPECT_NE(commandId(*all[j]), id);
  }
  // Radar has not been registered in this test, and 0 stands for no command in both directions.
  EXPECT_EQ(commandId(Radar), 0);
  EXPECT_EQ(commandWithId(0), nullptr);
  // Numbers between two steps and numbers past the six registered commands must find nothing, not
  // the nearest command.
  EXPECT_EQ(commandWithId(commandId(Share) + 1), nullptr);
  EXPECT_EQ(commandWithId(FirstCommandId + CommandIdStep * 100), nullptr);
  // Registering again, as a new window does, changes nothing.
  const int before = commandId(Stop);
  addMenuEntries(MenuPlace::ResultList, ListEntries);
  addMenuEntries(MenuPlace::SystemMenu, WatchMenu);
  addCommands(Keys);
  EXPECT_EQ(knownCommands().size(), std::size(all));
  EXPECT_EQ(commandId(Stop), before);
  // The entries are not appended a second time either; otherwise each new window would lengthen
  // the menu.
  EXPECT_EQ(menuOf(MenuPlace::ResultList).size(), 2u);
}

TEST_F(CommandTable, MenusShowTextsKeysStatesAndSubmenusInGroups) {
  addMenuEntries(MenuPlace::ResultList, ListEntries);
  addMenuEntries(MenuPlace::ResultList, WatchMenu);
  addMenuEntries(MenuPlace::ResultList, RadarMenu);
  addMenuEntries(MenuPlace::SystemMenu, RadarMenu);
  Enabled = false;
  Interval = 5;
  // Each addMenuEntries call forms a group, and menuOf puts the separators at 2 and 4 between the
  // groups. The one inside the submenu comes from WatchEntries.
  const std::vector<MenuItemView> list = menuOf(MenuPlace::ResultList);
  ASSERT_EQ(list.size(), 6u);  // two items, a separator, the submenu, a separator, the radar
  EXPECT_EQ(list[0].kind, MenuItemView::Kind::Command);
  // The key's name follows a tab, which Windows menus use to set the shortcut apart in its own
  // column.
  EXPECT_EQ(list[0].text, "复制分享消息\tEnter");
  EXPECT_EQ(list[0].id, commandId(Share));
  EXPECT_FALSE(list[0].enabled);
  EXPECT_EQ(list[1].text, "复制坐标");
  EXPECT_FALSE(list[1].enabled);
  EXPECT_EQ(list[2].kind, MenuItemView::Kind::Separator);
  ASSERT_EQ(list[3].kind, MenuItemView::Kind::Submenu);
  EXPECT_EQ(list[3].text, "自动扫描");
  ASSERT_EQ(list[3].submenu.size(), 4u);
  EXPECT_TRUE(list[3].submenu[0].radio);
  EXPECT_FALSE(list[3].submenu[0].checked);
  EXPECT_TRUE(list[3].submenu[1].checked);
  EXPECT_EQ(list[3].submenu[2].kind, MenuItemView::Kind::Separator);
  EXPECT_FALSE(list[3].submenu[3].radio);
  // Stop has no state function, so it is enabled although Enabled is false here.
  EXPECT_TRUE(list[3].submenu[3].enabled);
  EXPECT_EQ(list[4].kind, MenuItemView::Kind::Separator);
  EXPECT_EQ(list[5].text, "雷达\tF2");
  // One command in two menus: one identifier.
  const std::vector<MenuItemView> system = menuOf(MenuPlace::SystemMenu);
  ASSERT_EQ(system.size(), 1u);
  EXPECT_EQ(system[0].id, list[5].id);
  EXPECT_TRUE(menuOf(MenuPlace::NotificationIcon).empty());
  // The states are those of the moment the menu is built.
  Enabled = true;
  EXPECT_TRUE(menuOf(MenuPlace::ResultList)[0].enabled);
}

TEST_F(CommandTable, GreyedCommandsDoNotRun) {
  addMenuEntries(MenuPlace::ResultList, ListEntries);
  Enabled = false;
  // The state is asked again when the command is run, so an identifier taken from an earlier menu
  // cannot run a command greyed since.
  EXPECT_FALSE(runCommandWithId(commandId(Coordinates)));
  EXPECT_EQ(Runs, 0);
  Enabled = true;
  EXPECT_TRUE(runCommandWithId(commandId(Coordinates)));
  EXPECT_EQ(Runs, 1);
  // 12345 is 0x3039, whose low bits are not clear, so it can never be a command's identifier.
  EXPECT_FALSE(runCommandWithId(12345));
}

struct KeyCase {
  // The values after the key are control, shift and alt, false when left out. All three must
  // match: Ctrl+Shift+C does not find the command for Ctrl+C.
  KeyPress press;
  // Null means that no named control has the focus; then only commands without a bound control can
  // match.
  const FormName* focused;
  bool enabled;
  const Command* expected;
};

TEST_F(CommandTable, AKeyRunsTheEnabledCommandOfItsFocusFirst) {
  // These are copies of Quiet and Global, and the table hands back their addresses. The array must
  // therefore live through all lookups in this test; TearDown forgets the commands before the next
  // one.
  constexpr Command QuietThenGlobal[] = {Quiet, Global};
  addMenuEntries(MenuPlace::ResultList, ListEntries);
  addCommands(Keys);
  addCommands(QuietThenGlobal);
  const Command* quiet = &QuietThenGlobal[0];
  const Command* global = &QuietThenGlobal[1];
  const KeyCase cases[] = {
      {{0x0D}, &ResultList, true, &Share},
      {{0x0D}, &LatitudeEdit, true, nullptr},  // Enter elsewhere is the dialog manager's
      {{0x0D}, nullptr, true, nullptr},
      {{0x0D}, &ResultList, false, nullptr},              // no selected row: Enter presses 扫描 as before
      {{0x0D, false, true}, &ResultList, true, nullptr},  // Shift+Enter is another key
      {{0x74}, &LatitudeEdit, true, &Keys[0]},
      {{0x74}, nullptr, true, &Keys[0]},
      {{0x74}, &ResultList, false, nullptr},
      {{0x74, true}, nullptr, true, nullptr},
      {{'C', true}, &ResultList, true, quiet},
      {{'C', true}, &LatitudeEdit, true, global},
      {{'C', true}, &ResultList, false, global},  // the bound command greyed, the unbound one always on
      {{'C'}, &ResultList, true, nullptr},
      {{'C', true, true}, &ResultList, true, nullptr},
      {{'C', true, false, true}, &ResultList, true, nullptr},
  };
  int index = 0;
  for (const KeyCase& c : cases) {
    // Set before the lookup, because commandForKey passes over commands that are greyed at that
    // moment.
    Enabled = c.enabled;
    EXPECT_EQ(commandForKey(c.press, c.focused), c.expected) << "case " << index;
    ++index;
  }
}

TEST_F(CommandTable, KeyNames) {
  // A command without a key has an empty name, and its menu text then has no tab, as with 复制坐标
  // above.
  EXPECT_EQ(keyName({}), "");
  EXPECT_EQ(keyName({.virtualKey = 0x74}), "F5");
  // F1 is 0x70, so 0x87 is 23 keys further on: F24, the last function key.
  EXPECT_EQ(keyName({.virtualKey = 0x87}), "F24");
  EXPECT_EQ(keyName({.virtualKey = 0x0D}), "Enter");
  EXPECT_EQ(keyName({.virtualKey = 0x1B}), "Esc");
  EXPECT_EQ(keyName({.virtualKey = 'C', .control = true}), "Ctrl+C");
  // The modifiers are named in a fixed order. Letters and digits have their own character as key
  // code.
  EXPECT_EQ(keyName({.virtualKey = '7', .control = true, .shift = true, .alt = true}), "Ctrl+Shift+Alt+7");
  EXPECT_EQ(keyName({.virtualKey = 0x2E}), "");  // a key without a name here shows none
}

// The columns, as the list shows them and as the fill, the commands and the sort read them.
TEST(ResultColumns, TitlesWidthsSortsAndFields) {
  ASSERT_EQ(ResultColumnCount, 5);
  const char* titles[] = {"精灵ID", "精灵名字", "纬度", "精度", "消失时间"};
  const int widths[] = {50, 100, 120, 120, 120};
  for (int column = 0; column < 5; ++column) {
    EXPECT_STREQ(ResultColumns[column].title, titles[column]);
    EXPECT_EQ(ResultColumns[column].width, widths[column]);
  }
  // Columns are found by the row's field, so code that needs one does not have to repeat its
  // number.
  EXPECT_EQ(columnOf(&ResultRow::creatureId), 0);
  EXPECT_EQ(columnOf(&ResultRow::name), 1);
  EXPECT_EQ(columnOf(&ResultRow::latitude), 2);
  EXPECT_EQ(columnOf(&ResultRow::longitude), 3);
  EXPECT_EQ(columnOf(&ResultRow::disappearTime), 4);
  ResultRow row{"16", "霜角獾", "37.8093", "-122.4669", "2016-7-23 22:20:23"};
  EXPECT_EQ(shareMessageOf(row), "发现霜角獾，坐标（纬度,经度）：37.8093,-122.4669，消失时间：2016-7-23 22:20:23");
  EXPECT_EQ(coordinatesText(row), "37.8093,-122.4669");
  // Empty fields are not treated specially: the comma stays, so a caller cannot take an empty text
  // as the sign of an empty row.
  EXPECT_EQ(coordinatesText({}), ",");
  // The row is given up here, so this must come after the checks that still read its fields.
  const auto cells = cellsInColumnOrder(std::move(row));
  EXPECT_EQ(cells, (std::array<std::string, 5>{"16", "霜角獾", "37.8093", "-122.4669", "2016-7-23 22:20:23"}));
}

}  // namespace
