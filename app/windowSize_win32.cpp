// The kept size of the sizable main window.
#include "app/windowSize.h"

#include <windows.h>

#include <optional>
#include <string>

#include "app/mainWindow.h"
#include "app/settings/settingsFile.h"
#include "app/ui/dpiScale.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/windowDpi.h"

namespace {

constexpr std::string_view Section = "window";
constexpr std::string_view MaximizedKey = "maximized";

// Whether the window is to open maximised (read at start-up).
bool OpensMaximized = false;

}  // namespace

void restoreMainWindowSize() {
  HWND window = mainWindow();
  if (!window || !mainWindowSizable()) return;
  bool faulty = false;
  const std::optional<long long> width = integerSetting(settings(), Section, "width", 100, 20000, faulty);
  const std::optional<long long> height = integerSetting(settings(), Section, "height", 100, 20000, faulty);
  OpensMaximized = switchSetting(settings(), Section, MaximizedKey, faulty).value_or(false);
  if (faulty) noteFaultySetting();
  if (!width || !height) return;
  const int dpi = dpiOfWindow(window);
  // A kept size below the fixed window's is held at it, as a drag is (WM_GETMINMAXINFO).
  const int outerWidth = scaleForDpi(static_cast<int>(*width), dpi);
  const int outerHeight = scaleForDpi(static_cast<int>(*height), dpi);
  SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void collectMainWindowSize() {
  HWND window = mainWindow();
  if (!window) return;
  // A fixed window is never maximised: the next sizable one opens at its kept size.
  if (!mainWindowSizable()) {
    settings().remove(Section, MaximizedKey);
    return;
  }
  // The size it has when not maximised or minimised.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return;
  const RECT& normal = placement.rcNormalPosition;
  const int dpi = dpiOfWindow(window);
  SettingsDocument& kept = settings();
  kept.set(Section, "width", std::to_string(rescaleForDpi(normal.right - normal.left, dpi, BaseDpi)));
  kept.set(Section, "height", std::to_string(rescaleForDpi(normal.bottom - normal.top, dpi, BaseDpi)));
  // Minimised, it is kept as it will be restored: maximised when it was before. A window not shown yet
  // (at start-up, or on the command line) says nothing about it.
  if (!IsWindowVisible(window)) return;
  const bool maximized = IsZoomed(window) || (IsIconic(window) && (placement.flags & WPF_RESTORETOMAXIMIZED));
  if (maximized) {
    kept.set(Section, MaximizedKey, "1");
  } else {
    kept.remove(Section, MaximizedKey);
  }
}

int firstShowCommand(int asked) {
  const bool plain = asked == SW_SHOWNORMAL || asked == SW_SHOWDEFAULT || asked == SW_SHOW;
  return OpensMaximized && mainWindowSizable() && plain ? SW_SHOWMAXIMIZED : asked;
}
