// Reads an icon's colour bitmap as 32-bit pixels and compares a few places with the drawing.
#include "tests/app/iconPixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/win32Bitmap.h"
#include "text/win32Handles.h"

namespace {

struct Pixel {
  BYTE blue, green, red, alpha;
};

// The colours of tools/icon/makeIcon.py, with room for the blending of a scaled icon.
void expectNear(const Pixel& pixel, int red, int green, int blue, const char* where) {
  EXPECT_NEAR(pixel.red, red, 24) << where;
  EXPECT_NEAR(pixel.green, green, 24) << where;
  EXPECT_NEAR(pixel.blue, blue, 24) << where;
}

}  // namespace

void expectProgramIconPixels(HICON icon) {
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  // GetIconInfo hands out copies of both bitmaps, which the caller deletes.
  const GdiObject<HBITMAP> colour(info.hbmColor);
  const GdiObject<HBITMAP> mask(info.hbmMask);
  ASSERT_NE(info.hbmColor, nullptr);
  BITMAP bitmap{};
  ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap));
  const int size = bitmap.bmWidth;
  ASSERT_GE(size, 16);
  ASSERT_EQ(bitmap.bmHeight, size);

  BITMAPINFO format = topDownBitmapInfo(size, size);
  std::vector<Pixel> pixels(static_cast<size_t>(size) * size);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(rows, size);

  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * size + x]; };
  expectNear(at(size / 2, size / 2), 236, 78, 52, "the red dot in the middle");
  // Between the ring and the edge, left of the middle: the teal background.
  expectNear(at(size / 8 + 1, size / 4), 20, 120, 130, "the teal background");
  EXPECT_EQ(at(0, 0).alpha, 0) << "a transparent corner";
}
