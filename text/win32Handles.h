// Owners of Win32 handles: each closes its handle exactly once, on every path, and cannot be copied.
//
// Every place that holds a handle holds it in one of these: kernel objects (threads, events, files),
// GDI objects, global memory and an open clipboard. WinHTTP's handles and image lists have owners of
// their own beside the libraries they come from, which are loaded at run time. This header sits at
// the bottom of the tree so that every module above it can use it; it is only for Windows files.
#pragma once

#include <windows.h>

#include <utility>

// A handle closed by `Traits::close` unless it equals `Traits::empty()`. Moves hand the handle over.
template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::empty(); }

  // Closes the handle held so far and takes `handle`.
  void reset(Handle handle = Traits::empty()) {
    if (handle_ != Traits::empty()) Traits::close(handle_);
    handle_ = handle;
  }
  // Gives the handle up without closing it.
  Handle release() { return std::exchange(handle_, Traits::empty()); }

 private:
  Handle handle_ = Traits::empty();
};

// A handle whose "no handle" is null, closed by `Close`.
template <class H, auto Close>
struct NullHandleTraits {
  using Handle = H;
  static Handle empty() { return nullptr; }
  static void close(Handle handle) { Close(handle); }
};

// A kernel object whose "no handle" is null: threads, processes, events, mutexes, mappings.
using KernelHandle = UniqueHandle<NullHandleTraits<HANDLE, &CloseHandle>>;

// A file from CreateFileW, whose "no handle" is INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  using Handle = HANDLE;
  static Handle empty() { return INVALID_HANDLE_VALUE; }
  static void close(Handle handle) { CloseHandle(handle); }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

// A GDI object (font, brush, pen, bitmap) that is not selected into a device context when it goes.
template <class Object>
using GdiObject = UniqueHandle<NullHandleTraits<Object, &DeleteObject>>;

// A memory device context from CreateCompatibleDC, deleted when this ends (objects selected into it
// must be selected out first: see SelectedObject).
using MemoryDc = UniqueHandle<NullHandleTraits<HDC, &DeleteDC>>;

// A GDI object selected into a device context for as long as this lives; the object it replaced is
// selected back when it ends. Declared after the object's owner, so that it ends first.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Global memory from GlobalAlloc, freed unless ownership passes to the system (SetClipboardData:
// release() it then).
using GlobalMemory = UniqueHandle<NullHandleTraits<HGLOBAL, &GlobalFree>>;

// The clipboard, open for as long as this lives.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  bool isOpen() const { return open_; }

 private:
  bool open_;
};

// A window's device context from GetDC (a null window: the screen's), released when this ends.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};
