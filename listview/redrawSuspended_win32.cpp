// RedrawSuspended: WM_SETREDRAW off for the first holder of a window, back on and one full repaint
// when the last holder ends.
#include "listview/redrawSuspended.h"

#include <map>

namespace {
// How many RedrawSuspended objects hold each window. UI thread only, so no lock.
std::map<HWND, int> SuspendedWindows;
}  // namespace

RedrawSuspended::RedrawSuspended(HWND window) : window_(window && IsWindow(window) ? window : nullptr) {
  if (!window_) return;
  if (SuspendedWindows[window_]++ == 0) SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
}

RedrawSuspended::~RedrawSuspended() {
  if (!window_) return;
  const auto held = SuspendedWindows.find(window_);
  if (held == SuspendedWindows.end() || --held->second > 0) return;
  SuspendedWindows.erase(held);
  // The window may have been destroyed meanwhile (closed during a box); a new window could have the
  // same handle only after this one is gone, and then it never had its redrawing switched off.
  if (!IsWindow(window_)) return;
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

RedrawResumed::RedrawResumed(HWND window)
    : window_(window && IsWindow(window) && redrawSuspended(window) ? window : nullptr) {
  if (!window_) return;
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

RedrawResumed::~RedrawResumed() {
  if (window_ && IsWindow(window_) && redrawSuspended(window_)) SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
}

bool redrawSuspended(HWND window) { return SuspendedWindows.count(window) > 0; }
