// The notification-area icon over Shell_NotifyIconW. Its state (the owner, the callback message and
// the tooltip) is kept so that the icon can be added again after the taskbar was made anew.
#include "app/notifyIcon.h"

#include <shellapi.h>

#include <algorithm>

#include "text/codePage.h"

namespace {

constexpr UINT IconId = 1;

HWND Owner = nullptr;
UINT CallbackMessage = 0;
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

bool addIcon() {
  NOTIFYICONDATAW data = iconData(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  data.uCallbackMessage = CallbackMessage;
  data.hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(Owner, GCLP_HICONSM));
  if (!data.hIcon) data.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  copyText(data.szTip, Record.tip);
  Record.tip = fromWide(data.szTip);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
  data.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &data);
  return true;
}

}  // namespace

bool addNotifyIcon(HWND owner, UINT callbackMessage, std::string_view tip) {
  if (Record.shown) removeNotifyIcon();
  Owner = owner;
  CallbackMessage = callbackMessage;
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
  NOTIFYICONDATAW data = iconData(0);
  Shell_NotifyIconW(NIM_DELETE, &data);
  Record.shown = false;
  Owner = nullptr;
}

UINT taskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

const NotifyIconRecord& notifyIconRecord() { return Record; }
