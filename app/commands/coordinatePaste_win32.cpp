// The coordinate boxes' paste: each box is subclassed for WM_PASTE and Shift+Insert. The box pasted into gets its
// number as a replacement of its whole text that Ctrl+Z undoes; the other box gets its number as its
// new text.
#include "app/commands/coordinatePaste.h"

#include <commctrl.h>

#include <exception>
#include <optional>
#include <string>

#include "app/ui/clipboard.h"
#include "app/ui/controls.h"
#include "app/ui/formNames.h"
#include "text/codePage.h"
#include "text/coordinatePair.h"

namespace {

constexpr UINT_PTR PasteSubclassId = 1;

// Shift+Insert alone: the edit box of some systems (Wine's among them) pastes on it without a WM_PASTE.
bool isShiftInsert(UINT message, WPARAM key) {
  return message == WM_KEYDOWN && key == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0 &&
         GetKeyState(VK_MENU) >= 0;
}

LRESULT CALLBACK coordinateBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if ((message == WM_PASTE || isShiftInsert(message, wParam)) && pasteCoordinatePair(box)) return 0;
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, coordinateBoxProc, PasteSubclassId);
  return DefSubclassProc(box, message, wParam, lParam);
}

void replaceWholeText(HWND box, const std::string& text) {
  const std::wstring wide = toWide(text);
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

}  // namespace

void acceptCoordinatePairs() {
  for (FormName box : {LatitudeEdit, LongitudeEdit}) {
    if (HWND window = controlWindow(box)) SetWindowSubclass(window, coordinateBoxProc, PasteSubclassId, 0);
  }
}

bool pasteCoordinatePair(HWND box) {
  // A window procedure lets nothing escape: a paste that cannot be looked at is an ordinary paste.
  try {
    HWND latitudeBox = controlWindow(LatitudeEdit);
    HWND longitudeBox = controlWindow(LongitudeEdit);
    if (box != latitudeBox && box != longitudeBox) return false;
    if (GetWindowLongPtrW(box, GWL_STYLE) & ES_READONLY) return false;
    const std::optional<std::string> pasted = shortClipboardText(box, LongestCoordinatePairBytes);
    if (!pasted) return false;
    const std::optional<CoordinatePairText> pair = readCoordinatePair(*pasted);
    if (!pair) return false;
    if (box == latitudeBox) {
      replaceWholeText(latitudeBox, pair->latitude);
      setControlText(LongitudeEdit, pair->longitude);
    } else {
      setControlText(LatitudeEdit, pair->latitude);
      replaceWholeText(longitudeBox, pair->longitude);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
