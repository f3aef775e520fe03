// The taskbar button's progress through the shell's ITaskbarList3: a shell interface asked for by its
// class, released with the task. COM is started on the UI thread for it and ended with it (the call
// only counts up when another part of the program has started COM there already).
#include "app/ui/taskbarProgress.h"

#include <shobjidl.h>

TaskbarProgress::TaskbarProgress(HWND window) : window_(window) {
  if (!window_) return;
  comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (!comStarted_) return;
  void* list = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list)) || !list) {
    return;
  }
  list_ = static_cast<ITaskbarList3*>(list);
  if (FAILED(list_->HrInit())) {
    list_->Release();
    list_ = nullptr;
  }
}

TaskbarProgress::~TaskbarProgress() {
  if (list_) {
    if (IsWindow(window_)) list_->SetProgressState(window_, TBPF_NOPROGRESS);
    list_->Release();
  }
  if (comStarted_) CoUninitialize();
}

void TaskbarProgress::show(int done, int total, bool failing) {
  if (!list_ || total <= 0 || !IsWindow(window_)) return;
  list_->SetProgressState(window_, failing ? TBPF_ERROR : TBPF_NORMAL);
  list_->SetProgressValue(window_, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(total));
}
