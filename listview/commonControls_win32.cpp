// The common controls library's entry points, looked up once when the library is first needed.
#include "listview/commonControls.h"

#include "text/systemLibrary.h"

namespace {

using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using ImageListCreateFunction = HIMAGELIST(WINAPI*)(int, int, UINT, int, int);
using ImageListAddFunction = int(WINAPI*)(HIMAGELIST, HBITMAP, HBITMAP);
using ImageListDestroyFunction = BOOL(WINAPI*)(HIMAGELIST);

struct CommonControlsLibrary {
  InitCommonControlsExFunction initCommonControlsEx = nullptr;
  ImageListCreateFunction imageListCreate = nullptr;
  ImageListAddFunction imageListAdd = nullptr;
  ImageListDestroyFunction imageListDestroy = nullptr;
};

template <class Function>
Function entry(HMODULE library, const char* name) {
  return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// Loaded on the first use and never unloaded: the windows made with its classes live until the end.
const CommonControlsLibrary& library() {
  static const CommonControlsLibrary loaded = [] {
    const HMODULE module = loadSystemLibrary(L"comctl32.dll");
    return CommonControlsLibrary{entry<InitCommonControlsExFunction>(module, "InitCommonControlsEx"),
                                 entry<ImageListCreateFunction>(module, "ImageList_Create"),
                                 entry<ImageListAddFunction>(module, "ImageList_Add"),
                                 entry<ImageListDestroyFunction>(module, "ImageList_Destroy")};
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
