// The program's commands, the keys that run them and the menus that show them, apart from the window.
//
// A command is one row: its menu text (GBK), what it runs, whether it can run now and is checked, and
// the key that runs it. A feature declares its rows in its own file and registers them with one call
// (see app/programCommands.cpp): addMenuEntries puts commands into one of the program's menus,
// addCommands makes commands known that only a key runs. The menus are built anew from this table
// whenever they open, so each shows the state of that moment; app/ui/menus_win32.cpp turns them into
// Win32 menus and routes their choices and keys back here.
//
// Every row lives as long as the program (a constexpr table of the feature's file): the registry keeps
// pointers to the rows, never copies.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/formNames.h"

// Whether a command can run now (greyed in its menus when not, and its key left to the window's
// ordinary handling) and whether it is checked. A command whose menu item stands for something the
// user made (a favourite place) can leave its menus while it stands for nothing (`shown` false) and
// give the text of that moment (`label`, GBK; it must stay valid until the menu is built).
struct CommandState {
  bool enabled = true;
  bool checked = false;
  bool shown = true;
  std::string_view label = {};  // empty: the command's own text
};

// A key that runs a command: a Windows virtual-key code with the modifiers held with it (exactly
// these: Ctrl+C is not Ctrl+Shift+C). With `whileFocused`, the key counts only while that control has
// the focus, so that Ctrl+C on the result list copies a row but still copies text in an edit box.
struct CommandKey {
  unsigned virtualKey = 0;  // 0: no key
  bool control = false;
  bool shift = false;
  bool alt = false;
  const FormName* whileFocused = nullptr;
};

struct Command {
  std::string_view text;              // GBK, as the menus show it; empty for a command only a key runs
  void (*run)() = nullptr;            // on the UI thread
  CommandState (*state)() = nullptr;  // null: always enabled, never checked
  CommandKey key = {};                // shown after the text in the menus (e.g. "F5")
  bool radio = false;                 // checked shows as a dot: one of a group of choices
};

// One entry of a menu: a command, a separator, or a submenu with its own entries.
struct MenuEntry {
  enum class Kind { Command, Separator, Submenu };
  Kind kind = Kind::Separator;
  const Command* command = nullptr;    // Kind::Command
  std::string_view text = {};          // Kind::Submenu: its text (GBK)
  const MenuEntry* entries = nullptr;  // Kind::Submenu: its entries
  std::size_t entryCount = 0;
};

constexpr MenuEntry commandEntry(const Command& command) { return {MenuEntry::Kind::Command, &command}; }
constexpr MenuEntry separatorEntry() { return {MenuEntry::Kind::Separator}; }
template <std::size_t Count>
constexpr MenuEntry submenuEntry(std::string_view text, const MenuEntry (&entries)[Count]) {
  return {MenuEntry::Kind::Submenu, nullptr, text, entries, Count};
}

// The menus that commands can be added to.
enum class MenuPlace {
  SystemMenu,        // the main window's system menu (Alt+Space, the caption's icon), after a separator
  ResultList,        // the result list's context menu (right click, the context-menu key, Shift+F10)
  NotificationIcon,  // the menu of the program's icon in the notification area
  ResultHeader,      // the result list header's context menu (right click on a column's title)
};

// Registration. Each call adds a group: the entries of one call stand together, and groups of one menu
// are kept apart by a separator. Registering the same table again changes nothing, so a window made
// anew (as the tests do) does not double its menus. Commands of the entries are made known as well.
void addMenuEntries(MenuPlace place, std::span<const MenuEntry> entries);
void addCommands(std::span<const Command> commands);

// The identifier of a known command: the same in WM_COMMAND (menus) and WM_SYSCOMMAND (the system
// menu, whose identifiers must keep their low four bits clear), 0 for an unknown one.
inline constexpr int FirstCommandId = 0x1000;
inline constexpr int CommandIdStep = 0x10;
int commandId(const Command& command);
// The command with `id`, or null.
const Command* commandWithId(int id);
// All known commands, in registration order.
std::span<const Command* const> knownCommands();

CommandState stateOf(const Command& command);

// Runs the command with `id` when it is known and enabled; true when it ran.
bool runCommandWithId(int id);

// The command that a key press runs now, or null: the first known command with that key, modifiers
// and a matching focus that is enabled now. A command bound to the focused control goes before one
// bound to no control. `focused` is the form name of the control that has the focus, or null.
struct KeyPress {
  unsigned virtualKey = 0;
  bool control = false;
  bool shift = false;
  bool alt = false;
};
const Command* commandForKey(const KeyPress& press, const FormName* focused);

// A menu as it is to be shown now: the entries of a place with their texts, identifiers and states.
struct MenuItemView {
  enum class Kind { Command, Separator, Submenu };
  Kind kind = Kind::Separator;
  std::string text;  // GBK; a command's key follows a tab ("复制分享消息\tEnter")
  int id = 0;
  bool enabled = true;
  bool checked = false;
  bool radio = false;
  std::vector<MenuItemView> submenu;
};
std::vector<MenuItemView> menuOf(MenuPlace place);

// The name a menu shows for a key ("F5", "Ctrl+C", "Enter"), or empty text for none.
std::string keyName(const CommandKey& key);

// Forgets every registration (tests only).
void forgetCommandsForTest();
