// The clipboard, opened with an owner window. Opened without one, EmptyClipboard leaves the clipboard
// without an owner and SetClipboardData may then refuse the data.
#include "app/ui/clipboard.h"

#include <cstring>
#include <string>

#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

// Stores a copy of `size` bytes in `format`; once the clipboard has taken the memory, the system owns it.
bool storeBytes(UINT format, const void* bytes, std::size_t size) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return false;
  void* target = GlobalLock(memory.get());
  if (!target) return false;
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory.get());
  if (!SetClipboardData(format, memory.get())) return false;
  memory.release();
  return true;
}

}  // namespace

bool putOnClipboard(HWND owner, std::string_view text) {
  ClipboardSession clipboard(owner);
  if (!clipboard.isOpen() || !EmptyClipboard()) return false;
  const std::wstring wide = toWide(text);
  const bool unicodeStored = storeBytes(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  const std::string bytes(text);
  const bool textStored = storeBytes(CF_TEXT, bytes.c_str(), bytes.size() + 1);
  return unicodeStored || textStored;
}

std::optional<std::string> shortClipboardText(HWND owner, std::size_t characters) {
  ClipboardSession clipboard(owner);
  if (!clipboard.isOpen()) return std::nullopt;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (!text) return std::nullopt;
  // The memory may be larger than the text, and need not hold a terminating zero within its size.
  const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
  std::size_t length = 0;
  while (length < units && length <= characters && text[length] != L'\0') ++length;
  std::optional<std::string> result;
  if (length <= characters) result = fromWide(std::wstring_view(text, length));
  GlobalUnlock(data);
  return result;
}
