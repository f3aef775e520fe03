// WCAG 2 contrast, and the nearest legible ink.
#include "app/radar/inkContrast.h"

#include <cmath>

namespace {

int channel(Colour colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

double linearChannel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Colour rgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}

// The colour `share` of the way (0 to 1) from `from` to `to`, each channel rounded.
Colour blend(Colour from, Colour to, double share) {
  const auto mix = [&](int shift) {
    return static_cast<int>(std::lround(channel(from, shift) + (channel(to, shift) - channel(from, shift)) * share));
  };
  return rgb(mix(0), mix(8), mix(16));
}

}  // namespace

double relativeLuminance(Colour colour) {
  return 0.2126 * linearChannel(channel(colour, 0)) + 0.7152 * linearChannel(channel(colour, 8)) +
         0.0722 * linearChannel(channel(colour, 16));
}

double contrastRatio(Colour a, Colour b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Colour legibleInk(Colour preferred, Colour background, double least) {
  if (contrastRatio(preferred, background) >= least) return preferred;
  const Colour black = rgb(0, 0, 0);
  const Colour white = rgb(255, 255, 255);
  const Colour target = contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
  if (contrastRatio(target, background) < least) return target;
  // The contrast grows along the way towards the target: halve the interval of shares down to the
  // least one that is legible (256 steps are finer than a channel's).
  int low = 0, high = 256;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    if (contrastRatio(blend(preferred, target, middle / 256.0), background) >= least) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return blend(preferred, target, high / 256.0);
}
