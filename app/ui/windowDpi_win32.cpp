// Window DPI helpers. GetDpiForWindow, AdjustWindowRectExForDpi and SystemParametersInfoForDpi exist
// from Windows 10 (1607) on; they are found in user32.dll at run time so that the program still
// starts on Windows 7, where the system DPI is the DPI of every window.
#include "app/ui/windowDpi.h"

#include "app/ui/dpiScale.h"
#include "text/win32Handles.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

template <typename Function>
Function user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  // The cast between function pointer types is how GetProcAddress is meant to be used.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Looked up once; null where the system lacks them.
const GetDpiForWindowFunction GetDpiForWindowPointer = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
const AdjustWindowRectExForDpiFunction AdjustWindowRectExForDpiPointer =
    user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
const SystemParametersInfoForDpiFunction SystemParametersInfoForDpiPointer =
    user32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");

}  // namespace

int screenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : BaseDpi;
}

int dpiOfWindow(HWND window) {
  if (GetDpiForWindowPointer && window) {
    if (const UINT dpi = GetDpiForWindowPointer(window)) return static_cast<int>(dpi);
  }
  return screenDpi();
}

SIZE outerSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle, int dpi) {
  RECT rect{0, 0, clientWidth, clientHeight};
  if (!AdjustWindowRectExForDpiPointer ||
      !AdjustWindowRectExForDpiPointer(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi))) {
    // The frame the system draws at its own DPI, carried over to `dpi`.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    const int system = screenDpi();
    rect = {rescaleForDpi(frame.left, system, dpi), rescaleForDpi(frame.top, system, dpi),
            clientWidth + rescaleForDpi(frame.right, system, dpi),
            clientHeight + rescaleForDpi(frame.bottom, system, dpi)};
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

HFONT createMessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoForDpiPointer &&
      SystemParametersInfoForDpiPointer(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  // These metrics are given at the system DPI.
  metrics.lfMessageFont.lfHeight = rescaleForDpi(metrics.lfMessageFont.lfHeight, screenDpi(), dpi);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}
