// Window classes: looked up first, registered only when missing.
#include "app/ui/windowClass.h"

bool registerWindowClass(const WNDCLASSEXW& windowClass) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) return true;
  WNDCLASSEXW registered = windowClass;
  registered.cbSize = sizeof registered;
  return RegisterClassExW(&registered) != 0;
}
