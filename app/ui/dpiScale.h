// Scaling of the window's layout, which is given in pixels at 96 DPI, to the DPI of the monitor the
// window is on. Portable, so that the rounding is tested natively.
#pragma once

// The standard DPI of Windows, at which the layout's numbers hold as they are.
inline constexpr int BaseDpi = 96;

// A length or position of `pixels` at `fromDpi` carried over to `toDpi`, rounded to the nearest pixel
// with halves away from zero (as MulDiv rounds). Unchanged when the two are equal or `fromDpi` is not
// positive.
constexpr int rescaleForDpi(int pixels, int fromDpi, int toDpi) {
  if (fromDpi <= 0 || fromDpi == toDpi) return pixels;
  const long long product = static_cast<long long>(pixels) * toDpi;
  const long long half = fromDpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / fromDpi : -((-product + half) / fromDpi));
}

// A number of the 96-DPI layout at `dpi`; the number itself at 96 DPI.
constexpr int scaleForDpi(int pixelsAt96, int dpi) { return rescaleForDpi(pixelsAt96, BaseDpi, dpi); }
