// The registry of commands and menu entries. The UI thread registers the rows when the main window is
// made and reads them when a menu opens or a key is pressed; no other thread touches them.
#include "app/ui/commandTable.h"

#include <algorithm>

namespace {

struct MenuGroup {
  MenuPlace place;
  std::span<const MenuEntry> entries;
};

// The known commands (an identifier is FirstCommandId plus CommandIdStep times the index) and the
// groups of every menu, in registration order.
std::vector<const Command*> KnownCommands;
std::vector<MenuGroup> MenuGroups;

constexpr unsigned KeyEnter = 0x0D;   // VK_RETURN
constexpr unsigned KeyEscape = 0x1B;  // VK_ESCAPE
constexpr unsigned KeyF1 = 0x70;      // VK_F1; VK_F24 is 0x87

void makeKnown(const Command& command) {
  if (std::find(KnownCommands.begin(), KnownCommands.end(), &command) != KnownCommands.end()) return;
  KnownCommands.push_back(&command);
}

void makeEntriesKnown(std::span<const MenuEntry> entries) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Command && entry.command) makeKnown(*entry.command);
    if (entry.kind == MenuEntry::Kind::Submenu) makeEntriesKnown({entry.entries, entry.entryCount});
  }
}

bool keyMatches(const CommandKey& key, const KeyPress& press) {
  return key.virtualKey != 0 && key.virtualKey == press.virtualKey && key.control == press.control &&
         key.shift == press.shift && key.alt == press.alt;
}

void appendViewOf(std::vector<MenuItemView>& views, const MenuEntry& entry);

MenuItemView viewOf(const MenuEntry& entry) {
  MenuItemView view;
  switch (entry.kind) {
    case MenuEntry::Kind::Separator:
      view.kind = MenuItemView::Kind::Separator;
      break;
    case MenuEntry::Kind::Submenu:
      view.kind = MenuItemView::Kind::Submenu;
      view.text = std::string(entry.text);
      for (std::size_t k = 0; k < entry.entryCount; ++k) appendViewOf(view.submenu, entry.entries[k]);
      break;
    case MenuEntry::Kind::Command: {
      const Command& command = *entry.command;
      const CommandState state = stateOf(command);
      view.kind = MenuItemView::Kind::Command;
      view.text = std::string(state.label.empty() ? command.text : state.label);
      if (const std::string key = keyName(command.key); !key.empty()) view.text += "\t" + key;
      view.id = commandId(command);
      view.enabled = state.enabled;
      view.checked = state.checked;
      view.radio = command.radio;
      break;
    }
  }
  return view;
}

// The entry's view, unless it is a command that is not shown now.
void appendViewOf(std::vector<MenuItemView>& views, const MenuEntry& entry) {
  if (entry.kind == MenuEntry::Kind::Command && !stateOf(*entry.command).shown) return;
  views.push_back(viewOf(entry));
}

}  // namespace

void addMenuEntries(MenuPlace place, std::span<const MenuEntry> entries) {
  makeEntriesKnown(entries);
  for (const MenuGroup& group : MenuGroups) {
    if (group.place == place && group.entries.data() == entries.data() && group.entries.size() == entries.size()) {
      return;
    }
  }
  MenuGroups.push_back({place, entries});
}

void addCommands(std::span<const Command> commands) {
  for (const Command& command : commands) makeKnown(command);
}

int commandId(const Command& command) {
  const auto found = std::find(KnownCommands.begin(), KnownCommands.end(), &command);
  if (found == KnownCommands.end()) return 0;
  return FirstCommandId + CommandIdStep * static_cast<int>(found - KnownCommands.begin());
}

const Command* commandWithId(int id) {
  if (id < FirstCommandId || (id - FirstCommandId) % CommandIdStep != 0) return nullptr;
  const auto index = static_cast<std::size_t>((id - FirstCommandId) / CommandIdStep);
  return index < KnownCommands.size() ? KnownCommands[index] : nullptr;
}

std::span<const Command* const> knownCommands() { return KnownCommands; }

CommandState stateOf(const Command& command) { return command.state ? command.state() : CommandState{}; }

bool runCommandWithId(int id) {
  const Command* command = commandWithId(id);
  if (!command || !command->run || !stateOf(*command).enabled) return false;
  command->run();
  return true;
}

const Command* commandForKey(const KeyPress& press, const FormName* focused) {
  // Two passes: the commands bound to the focused control, then those bound to none.
  for (const bool bound : {true, false}) {
    for (const Command* command : KnownCommands) {
      if (!keyMatches(command->key, press) || !command->run) continue;
      const FormName* scope = command->key.whileFocused;
      if (bound ? !(scope && focused && *scope == *focused) : scope != nullptr) continue;
      if (stateOf(*command).enabled) return command;
    }
  }
  return nullptr;
}

std::vector<MenuItemView> menuOf(MenuPlace place) {
  std::vector<MenuItemView> items;
  for (const MenuGroup& group : MenuGroups) {
    if (group.place != place || group.entries.empty()) continue;
    if (!items.empty()) items.push_back({});  // a separator between groups
    for (const MenuEntry& entry : group.entries) appendViewOf(items, entry);
  }
  return items;
}

std::string keyName(const CommandKey& key) {
  std::string base;
  const unsigned code = key.virtualKey;
  if (code == KeyEnter) {
    base = "Enter";
  } else if (code == KeyEscape) {
    base = "Esc";
  } else if (code >= KeyF1 && code < KeyF1 + 24) {
    base = "F";
    base += std::to_string(code - KeyF1 + 1);
  } else if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    base = std::string(1, static_cast<char>(code));
  } else {
    return {};
  }
  std::string_view modifiers[3];
  std::size_t held = 0;
  if (key.control) modifiers[held++] = "Ctrl+";
  if (key.shift) modifiers[held++] = "Shift+";
  if (key.alt) modifiers[held++] = "Alt+";
  std::string name;
  for (std::size_t k = 0; k < held; ++k) name.append(modifiers[k]);
  name.append(base);
  return name;
}

void forgetCommandsForTest() {
  KnownCommands.clear();
  MenuGroups.clear();
}
