// Drawing the covered squares (app/radar/coveredSquares.h) into the radar's picture.
#pragma once

#include <windows.h>

#include <vector>

#include "app/radar/coveredSquares.h"

// Draws `squares` into `dc` with lines `line` pixels wide: a waiting square's outline, an answered
// one filled, a failed one filled and crossed.
void drawCoveredSquares(HDC dc, const std::vector<SquareOnRadar>& squares, int line);
