// The program's icon in the notification area, its tooltip and its balloon; Windows only.
//
// One icon at most, owned by the window given to addNotifyIcon, which gets `callbackMessage` for the
// mouse and keyboard on the icon and for a click on its balloon (notification version 4: the event in
// the low word of lParam). Texts are GBK and cut to what the notification area takes by the caller.
//
// What was last handed to Shell_NotifyIconW is kept, read back from the structure itself: a test reads
// the balloon there, since a notification area (Wine's among them) need not draw it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Adds `icon` with `tip`; false when the notification area refused it (the icon is still counted as
// wanted, and added again when the taskbar is made anew). The icon must live until it is removed.
bool addNotifyIcon(HWND owner, UINT callbackMessage, HICON icon, std::string_view tip);

// The taskbar was made anew (explorer restarted): the icon, when wanted, is added again.
void restoreNotifyIcon();

void setNotifyIconTip(std::string_view tip);

// Shows a balloon of the icon with an information symbol.
void showNotifyBalloon(std::string_view title, std::string_view text);

void removeNotifyIcon();

// "TaskbarCreated", the message the taskbar broadcasts when it is made anew.
UINT taskbarCreatedMessage();

struct NotifyIconRecord {
  bool shown = false;  // added and not removed since
  std::string tip;
  int balloons = 0;  // balloons shown since the program started
  std::string balloonTitle;
  std::string balloonText;
};
const NotifyIconRecord& notifyIconRecord();
