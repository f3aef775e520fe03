// The notification-area icon over Shell_NotifyIconW. Its state (the owner, the callback message and
// the tooltip) is kept so that the icon can be added again after the taskbar was made anew.
#include "app/ui/notifyIcon.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

constexpr UINT IconId = 1;
// How long the removal of the icon is waited for, and how long at most before another icon is added.
constexpr DWORD RemovalWaitMilliseconds = 200;
constexpr DWORD LongestRemovalMilliseconds = 5000;

// The thread that hands the last removal over, until it has ended.
KernelHandle PendingRemoval;

HWND Owner = nullptr;
UINT CallbackMessage = 0;
HICON Icon = nullptr;
NotifyIconRecord Record;

template <std::size_t N>
void copyText(wchar_t (&target)[N], std::string_view text) {
  const std::wstring wide = toWide(text);
  const std::size_t length = std::min(wide.size(), N - 1);
  std::copy_n(wide.data(), length, target);
  target[length] = L'\0';
}

NOTIFYICONDATAW iconData(UINT flags) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = Owner;
  data.uID = IconId;
  data.uFlags = flags;
  return data;
}

DWORD WINAPI deleteIcon(LPVOID parameter) {
  const std::unique_ptr<NOTIFYICONDATAW> data(static_cast<NOTIFYICONDATAW*>(parameter));
  Shell_NotifyIconW(NIM_DELETE, data.get());
  return 0;
}

bool addIcon() {
  NOTIFYICONDATAW data = iconData(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  data.uCallbackMessage = CallbackMessage;
  data.hIcon = Icon ? Icon : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  copyText(data.szTip, Record.tip);
  Record.tip = fromWide(data.szTip);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
  data.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &data);
  return true;
}

}  // namespace

bool addNotifyIcon(HWND owner, UINT callbackMessage, HICON icon, std::string_view tip) {
  if (Record.shown) removeNotifyIcon();
  // A removal still on its way must arrive before the new icon, or it would take that one away.
  if (PendingRemoval) WaitForSingleObject(PendingRemoval.get(), LongestRemovalMilliseconds);
  PendingRemoval.reset();
  Owner = owner;
  CallbackMessage = callbackMessage;
  Icon = icon;
  Record.shown = true;
  Record.tip = std::string(tip);
  return addIcon();
}

void restoreNotifyIcon() {
  if (Record.shown) addIcon();
}

void setNotifyIconTip(std::string_view tip) {
  if (!Record.shown) return;
  NOTIFYICONDATAW data = iconData(NIF_TIP | NIF_SHOWTIP);
  copyText(data.szTip, tip);
  Record.tip = fromWide(data.szTip);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void showNotifyBalloon(std::string_view title, std::string_view text) {
  if (!Record.shown) return;
  NOTIFYICONDATAW data = iconData(NIF_INFO);
  copyText(data.szInfoTitle, title);
  copyText(data.szInfo, text);
  data.dwInfoFlags = NIIF_INFO;
  Record.balloonTitle = fromWide(data.szInfoTitle);
  Record.balloonText = fromWide(data.szInfo);
  ++Record.balloons;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void removeNotifyIcon() {
  if (!Record.shown) return;
  // The notification area answers the removal only after its own housekeeping: Wine's, on a display
  // without a window manager, hides its window and waits two seconds for that. The request is handed
  // over at once (it is a sent message), so a helper thread makes it and the window waits for it a
  // moment only; closing the window then ends the program without that wait. The thread owns its copy.
  auto data = std::make_unique<NOTIFYICONDATAW>(iconData(0));
  PendingRemoval.reset(CreateThread(nullptr, 0, deleteIcon, data.get(), 0, nullptr));
  if (PendingRemoval) {
    data.release();
    WaitForSingleObject(PendingRemoval.get(), RemovalWaitMilliseconds);
  } else {
    Shell_NotifyIconW(NIM_DELETE, data.get());
  }
  Record.shown = false;
  Owner = nullptr;
}

UINT taskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

const NotifyIconRecord& notifyIconRecord() { return Record; }
