// The common controls library (comctl32.dll), loaded by the first window that needs it instead of by
// the system when the process starts. Under Wine loading it costs some 0.2 s (it registers its classes
// and brings up the display driver), which a process that makes no window, such as a scan from the
// command line, should not pay. Once loaded it stays for the life of the process; the side-by-side
// version the program's manifest asks for is the one loaded.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "text/win32Handles.h"

// Loads the library and registers the control classes of `classes` (ICC_ flags of
// InitCommonControlsEx). False when the library or the call is missing or fails.
bool initCommonControls(DWORD classes);

// ImageList_Create, ImageList_Add and ImageList_Destroy of the loaded library (loaded first if need
// be); null, -1 and FALSE when it cannot be.
HIMAGELIST createImageList(int width, int height, UINT flags, int initial, int grow);
int addToImageList(HIMAGELIST images, HBITMAP colour, HBITMAP mask);
BOOL destroyImageList(HIMAGELIST images);

// SetWindowSubclass, DefSubclassProc and RemoveWindowSubclass of the loaded library (loaded first if
// need be); FALSE when the library has no subclasses.
BOOL setWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
LRESULT defSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL removeWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);

// An image list from createImageList.
using ImageList = UniqueHandle<NullHandleTraits<HIMAGELIST, &destroyImageList>>;
