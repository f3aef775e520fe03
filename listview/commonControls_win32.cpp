// The common controls library's entry points, looked up once when the library is first needed.
#include "listview/commonControls.h"

#include "text/systemLibrary.h"

namespace {

using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using ImageListCreateFunction = HIMAGELIST(WINAPI*)(int, int, UINT, int, int);
using ImageListAddFunction = int(WINAPI*)(HIMAGELIST, HBITMAP, HBITMAP);
using ImageListDestroyFunction = BOOL(WINAPI*)(HIMAGELIST);
using SetWindowSubclassFunction = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using DefSubclassProcFunction = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using RemoveWindowSubclassFunction = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);

struct CommonControlsLibrary {
  InitCommonControlsExFunction initCommonControlsEx = nullptr;
  ImageListCreateFunction imageListCreate = nullptr;
  ImageListAddFunction imageListAdd = nullptr;
  ImageListDestroyFunction imageListDestroy = nullptr;
  SetWindowSubclassFunction setWindowSubclass = nullptr;
  DefSubclassProcFunction defSubclassProc = nullptr;
  RemoveWindowSubclassFunction removeWindowSubclass = nullptr;
};

template <class Function>
Function entry(HMODULE library, const char* name) {
  return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// An entry point exported by its name by version 6 and by its ordinal alone by some older versions.
template <class Function>
Function entry(HMODULE library, const char* name, WORD ordinal) {
  const Function named = entry<Function>(library, name);
  return named ? named : entry<Function>(library, MAKEINTRESOURCEA(ordinal));
}

// Loaded on the first use and never unloaded: the windows made with its classes live until the end.
const CommonControlsLibrary& library() {
  static const CommonControlsLibrary loaded = [] {
    const HMODULE module = loadSystemLibrary(L"comctl32.dll");
    return CommonControlsLibrary{entry<InitCommonControlsExFunction>(module, "InitCommonControlsEx"),
                                 entry<ImageListCreateFunction>(module, "ImageList_Create"),
                                 entry<ImageListAddFunction>(module, "ImageList_Add"),
                                 entry<ImageListDestroyFunction>(module, "ImageList_Destroy"),
                                 entry<SetWindowSubclassFunction>(module, "SetWindowSubclass", 410),
                                 entry<DefSubclassProcFunction>(module, "DefSubclassProc", 413),
                                 entry<RemoveWindowSubclassFunction>(module, "RemoveWindowSubclass", 412)};
  }();
  return loaded;
}

}  // namespace

bool initCommonControls(DWORD classes) {
  const INITCOMMONCONTROLSEX wanted{sizeof wanted, classes};
  return library().initCommonControlsEx && library().initCommonControlsEx(&wanted);
}

HIMAGELIST createImageList(int width, int height, UINT flags, int initial, int grow) {
  return library().imageListCreate ? library().imageListCreate(width, height, flags, initial, grow) : nullptr;
}

int addToImageList(HIMAGELIST images, HBITMAP colour, HBITMAP mask) {
  return library().imageListAdd ? library().imageListAdd(images, colour, mask) : -1;
}

BOOL destroyImageList(HIMAGELIST images) {
  return library().imageListDestroy ? library().imageListDestroy(images) : FALSE;
}

BOOL setWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  return library().setWindowSubclass ? library().setWindowSubclass(window, procedure, id, data) : FALSE;
}

LRESULT defSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Called only from a procedure that setWindowSubclass put in place, so the entry is there.
  return library().defSubclassProc ? library().defSubclassProc(window, message, wParam, lParam)
                                   : DefWindowProcW(window, message, wParam, lParam);
}

BOOL removeWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  return library().removeWindowSubclass ? library().removeWindowSubclass(window, procedure, id) : FALSE;
}
