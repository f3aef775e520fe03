// TaskbarProgress: a long task's progress on the window's taskbar button, where the system's shell
// offers it (the ITaskbarList3 interface, Windows 7 on). Where it does not, nothing is shown and
// nothing fails: the status line says the same.
#pragma once

#include <windows.h>

struct ITaskbarList3;

class TaskbarProgress {
 public:
  // For the taskbar button of `window`; shows nothing yet.
  explicit TaskbarProgress(HWND window);
  // The button shows no progress any more.
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  // `done` of `total` steps; with `failing`, in the colour of a task that meets errors.
  void show(int done, int total, bool failing);

  // Whether the system offers the progress at all.
  bool offered() const { return list_ != nullptr; }

 private:
  HWND window_;
  ITaskbarList3* list_ = nullptr;
  bool comStarted_ = false;
};
