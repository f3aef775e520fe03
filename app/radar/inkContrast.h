// Text that can be read against its background: the contrast ratio of two colours as the Web Content
// Accessibility Guidelines (WCAG 2) define it, and a colour for the picture's quieter texts (the rings'
// labels, the line of an empty scan, the names of rows that have gone) that keeps the system's grey
// where it is dark enough and otherwise moves it just as far towards black or white as it must.
#pragma once

#include "listview/cellColourRegistry.h"

// The least contrast ratio of text to its background: WCAG's level AA for ordinary text.
inline constexpr double LeastTextContrast = 4.5;
// The contrast the radar gives its small grey texts: WCAG's level AAA, since the smoothed strokes of a
// small font come out lighter on the screen than the colour they are drawn in.
inline constexpr double SmallTextContrast = 7.0;

// The relative luminance of a colour (0 black to 1 white), from its sRGB channels.
double relativeLuminance(Colour colour);

// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black on white), whichever is
// the lighter.
double contrastRatio(Colour a, Colour b);

// `preferred` when it has at least `least` contrast to `background`; else the colour nearest to it on the
// way to black or to white (whichever contrasts more with the background) that has. Against any
// background one of black and white reaches 4.58, so for `least` up to that an answer always meets it.
Colour legibleInk(Colour preferred, Colour background, double least = LeastTextContrast);
