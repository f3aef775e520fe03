// Tooltips through the common tooltip control, which watches each button by subclassing it. The
// names a screen reader says are given with the system's dynamic annotation (IAccPropServices,
// PROPID_ACC_NAME on each control's client object): the standard way to name a control whose own
// text is not its name, with no accessible object of our own. Windows keeps the names while the
// service object lives, so it is held until the window goes.
#include "app/commands/controlHelp.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <string>

#include "app/commands/commandTexts.h"
#include "app/ui/controls.h"
#include "text/codePage.h"

namespace {

// CLSID_CAccPropServices, which MinGW's libraries do not define.
constexpr CLSID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

HWND Tooltips = nullptr;
IAccPropServices* Annotations = nullptr;  // owned: released by removeControlHelp
bool ComStarted = false;
HRESULT NamesResult = E_FAIL;

constexpr FormName NavigationHelped[] = {UpButton, DownButton, LeftButton, RightButton, CentreButton};

void addTooltip(HWND window, HWND control, const std::string& text) {
  std::wstring wide = toWide(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();  // the control copies the text
  SendMessageW(Tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HRESULT nameControl(HWND control, std::string_view name) {
  if (!control) return E_INVALIDARG;
  const std::wstring wide = toWide(name);
  return Annotations->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                     wide.c_str());
}

void addAccessibleNames() {
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ComStarted = SUCCEEDED(started);
  if (!ComStarted) {
    NamesResult = started;
    return;
  }
  NamesResult = CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                 reinterpret_cast<void**>(&Annotations));
  if (FAILED(NamesResult)) {
    Annotations = nullptr;
    return;
  }
  for (const FormName& button : NavigationHelped) {
    const HRESULT named = nameControl(controlWindow(button), navigationHelpText(button));
    if (FAILED(named)) NamesResult = named;
  }
  const HRESULT named = nameControl(controlWindow(ResultList), ResultListName);
  if (FAILED(named)) NamesResult = named;
}

}  // namespace

void addControlHelp(HWND window) {
  Tooltips =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, nullptr, nullptr);
  if (Tooltips) {
    for (const FormName& button : NavigationHelped) {
      if (HWND control = controlWindow(button)) addTooltip(window, control, navigationHelpText(button));
    }
  }
  addAccessibleNames();
}

void removeControlHelp() {
  if (Annotations) {
    const MSAAPROPID name = PROPID_ACC_NAME;
    for (const FormName& control : NavigationHelped) {
      if (HWND handle = controlWindow(control)) {
        Annotations->ClearHwndProps(handle, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
      }
    }
    if (HWND list = controlWindow(ResultList)) {
      Annotations->ClearHwndProps(list, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
    Annotations->Release();
    Annotations = nullptr;
  }
  if (ComStarted) CoUninitialize();
  ComStarted = false;
  Tooltips = nullptr;  // destroyed with its owner
}

HWND controlTooltips() { return Tooltips; }

HRESULT accessibleNamesResult() { return NamesResult; }
