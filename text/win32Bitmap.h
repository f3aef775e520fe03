// The one device-independent bitmap format the program and its tests read and write pixels in.
// Only for Windows files.
#pragma once

#include <windows.h>

// 32 bits a pixel (0x00RRGGBB), uncompressed, top row first (a negative height), one plane.
inline BITMAPINFO topDownBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
