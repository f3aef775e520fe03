// The clipboard, opened with an owner window. Opened without one, EmptyClipboard leaves the clipboard
// without an owner and SetClipboardData may then refuse the data.
#include "app/clipboard.h"

#include <cstring>
#include <string>

#include "text/codePage.h"

namespace {

// An open clipboard session, closed on every path.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  bool open() const { return open_; }

 private:
  bool open_;
};

// Movable global memory, freed unless the clipboard has taken it.
class GlobalMemory {
 public:
  explicit GlobalMemory(std::size_t bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;
  ~GlobalMemory() {
    if (memory_) GlobalFree(memory_);
  }
  bool fill(const void* bytes, std::size_t size) {
    if (!memory_) return false;
    void* target = GlobalLock(memory_);
    if (!target) return false;
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory_);
    return true;
  }
  // Hands the memory to the clipboard; after success the system owns it.
  bool store(UINT format) {
    if (!memory_ || !SetClipboardData(format, memory_)) return false;
    memory_ = nullptr;
    return true;
  }

 private:
  HGLOBAL memory_;
};

bool storeBytes(UINT format, const void* bytes, std::size_t size) {
  GlobalMemory memory(size);
  return memory.fill(bytes, size) && memory.store(format);
}

}  // namespace

bool putOnClipboard(HWND owner, std::string_view text) {
  ClipboardSession clipboard(owner);
  if (!clipboard.open() || !EmptyClipboard()) return false;
  const std::wstring wide = toWide(text);
  const bool unicodeStored = storeBytes(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  const std::string bytes(text);
  const bool textStored = storeBytes(CF_TEXT, bytes.c_str(), bytes.size() + 1);
  return unicodeStored || textStored;
}
