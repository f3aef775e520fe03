// RedrawSuspended: a list-view control that does not repaint while a batch of changes is made to it.
//
// A list view repaints after every inserted row or changed cell; under Wine that is 15-20 ms a row,
// so a batch of thousands of changes would spend minutes painting. While a RedrawSuspended lives, the
// control's redrawing is off (WM_SETREDRAW FALSE); when the last one for that control ends, redrawing
// is switched back on and the control is repainted once, whole.
//
//     {
//       RedrawSuspended quiet(list);
//       ... append rows, set cells, colour, sort ...
//     }  // one repaint here
//
// Suspensions of one control may nest (a sort inside a fill): only the outermost one switches
// redrawing back on. Use on the UI thread only.
#pragma once

#include <windows.h>

class RedrawSuspended {
 public:
  // A null or destroyed window is accepted and left alone.
  explicit RedrawSuspended(HWND window);
  ~RedrawSuspended();
  RedrawSuspended(const RedrawSuspended&) = delete;
  RedrawSuspended& operator=(const RedrawSuspended&) = delete;

 private:
  HWND window_;
};

// Inside a suspension, the control redrawn as it is now and kept up to date for a while: for a message
// box that interrupts the batch, behind which the user should see the rows so far. Redrawing goes off
// again when it ends. Outside a suspension it does nothing.
class RedrawResumed {
 public:
  explicit RedrawResumed(HWND window);
  ~RedrawResumed();
  RedrawResumed(const RedrawResumed&) = delete;
  RedrawResumed& operator=(const RedrawResumed&) = delete;

 private:
  HWND window_;
};

// True while some RedrawSuspended holds `window` (for tests and for callers that must know whether a
// repaint they ask for would be seen at once).
bool redrawSuspended(HWND window);
