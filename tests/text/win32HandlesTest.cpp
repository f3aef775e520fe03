// The Win32 handle owners: each closes its handle once, when it goes or is reset, and a move hands
// the handle over without closing it.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "text/win32Handles.h"

namespace {

// The query fails for a closed handle. Windows may give a closed handle's value to a new one, so
// ask before anything else is opened.
bool isOpenHandle(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(Win32Handles, KernelHandleClosesOnceAndMoves) {
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(raw, nullptr);
  {
    KernelHandle first(raw);
    EXPECT_TRUE(first);
    KernelHandle second(std::move(first));
    // The moved-from owner must be empty, or both would close the same handle at the end of the
    // block.
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    EXPECT_TRUE(isOpenHandle(raw));
  }
  EXPECT_FALSE(isOpenHandle(raw));

  KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE before = event.get();
  // The new event is created while the old one is still open, so the two values differ and the
  // check below cannot mistake one for the other.
  event.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  EXPECT_FALSE(isOpenHandle(before));
  HANDLE kept = event.release();
  EXPECT_FALSE(event);
  EXPECT_TRUE(isOpenHandle(kept));
  // After release no owner is left, so the test closes the handle itself.
  CloseHandle(kept);
}

TEST(Win32Handles, FileHandleTreatsInvalidHandleAsNone) {
  const FileHandle missing(CreateFileW(L"Z:\\no\\such\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(missing);
  // CreateFileW reports failure with this value, not with null, so a plain null test would take it
  // for an open file.
  EXPECT_EQ(missing.get(), INVALID_HANDLE_VALUE);
  const FileHandle none;
  EXPECT_FALSE(none);
}

TEST(Win32Handles, GdiObjectAndGlobalMemoryAreFreed) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  { const GdiObject<HBRUSH> owned(brush); }
  // GetObjectType returns 0 for a handle that is no longer valid.
  EXPECT_EQ(GetObjectType(brush), 0u);

  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(memory, nullptr);
  { const GlobalMemory owned(memory); }
  EXPECT_EQ(GlobalSize(memory), 0u);
}

TEST(Win32Handles, ClipboardSessionClosesTheClipboard) {
  {
    // The inner block ends this session before the second one starts.
    const ClipboardSession first(nullptr);
    if (!first.isOpen()) GTEST_SKIP() << "no clipboard here";
  }
  // Closed again: the next session opens it.
  const ClipboardSession second(nullptr);
  EXPECT_TRUE(second.isOpen());
}

}  // namespace
