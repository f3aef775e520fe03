// Win32 menus built from the command table. A context menu is built anew each time it opens, so its
// texts and states are those of that moment; the system menu is built once per window and its states
// are brought up to date whenever it opens (WM_INITMENUPOPUP).
#include "app/ui/menus.h"

#include "app/ui/controls.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

using OwnedMenu = UniqueHandle<NullHandleTraits<HMENU, &DestroyMenu>>;

void appendItems(HMENU menu, const std::vector<MenuItemView>& items);

void appendItem(HMENU menu, const MenuItemView& item) {
  if (item.kind == MenuItemView::Kind::Separator) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    return;
  }
  std::wstring text = toWide(item.text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE;
  info.fType = item.radio ? MFT_RADIOCHECK : MFT_STRING;
  info.dwTypeData = text.data();
  if (item.kind == MenuItemView::Kind::Submenu) {
    OwnedMenu submenu(CreatePopupMenu());
    if (!submenu) return;
    appendItems(submenu.get(), item.submenu);
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = submenu.get();
    if (InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info)) submenu.release();  // the menu owns it now
    return;
  }
  info.fMask |= MIIM_ID;
  info.wID = static_cast<UINT>(item.id);
  info.fState = (item.enabled ? MFS_ENABLED : MFS_GRAYED) | (item.checked ? MFS_CHECKED : MFS_UNCHECKED);
  InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
}

void appendItems(HMENU menu, const std::vector<MenuItemView>& items) {
  for (const MenuItemView& item : items) appendItem(menu, item);
}

// The form name of the control that has the focus, when it is one of the main window's.
const FormName* focusedControl() {
  HWND focus = GetFocus();
  if (!focus) return nullptr;
  for (const FormName& control : AllControls) {
    if (controlWindow(control) == focus) return &control;
  }
  return nullptr;
}

bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

namespace {

// The window whose system menu the program's commands were added to, and where they begin.
struct SystemMenuPart {
  HWND window = nullptr;
  int start = 0;
};
SystemMenuPart SystemMenuCommands;

}  // namespace

void installSystemMenuCommands(HWND window) {
  const std::vector<MenuItemView> items = menuOf(MenuPlace::SystemMenu);
  if (items.empty()) return;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  SystemMenuCommands = {window, GetMenuItemCount(menu)};
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  appendItems(menu, items);
}

void rebuildSystemMenuCommands(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu || window != SystemMenuCommands.window) return;
  const int start = SystemMenuCommands.start;
  // DeleteMenu destroys the submenus with their items.
  while (GetMenuItemCount(menu) > start) DeleteMenu(menu, static_cast<UINT>(start), MF_BYPOSITION);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  appendItems(menu, menuOf(MenuPlace::SystemMenu));
}

void showCommandMenu(MenuPlace place, HWND owner, POINT screen) {
  const std::vector<MenuItemView> items = menuOf(place);
  if (items.empty()) return;
  const OwnedMenu menu(CreatePopupMenu());
  if (!menu) return;
  appendItems(menu.get(), items);
  // A menu closes on a click elsewhere only while its owner is the foreground window, which the owner
  // of the notification icon's menu is not; the message posted after it lets the menu go at once.
  SetForegroundWindow(owner);
  // The choice comes back here rather than as a posted WM_COMMAND, so it runs while the state it was
  // offered in still holds.
  const auto chosen = static_cast<int>(
      TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen != 0) runCommandWithId(chosen);
}

void refreshCommandStates(HMENU menu) {
  for (const Command* command : knownCommands()) {
    const auto id = static_cast<UINT>(commandId(*command));
    if (GetMenuState(menu, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;  // not in this menu
    const CommandState state = stateOf(*command);
    EnableMenuItem(menu, id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(menu, id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

bool runCommandKey(const MSG& message, HWND mainWindow) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (!mainWindow || (message.hwnd != mainWindow && !IsChild(mainWindow, message.hwnd))) return false;
  const KeyPress press{static_cast<unsigned>(message.wParam), held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU)};
  const Command* command = commandForKey(press, focusedControl());
  if (!command) return false;
  command->run();
  return true;
}
