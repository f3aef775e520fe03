// Drawing the covered squares (app/radar/coveredSquares.h) into the radar's picture.
#pragma once

#include <windows.h>

#include <vector>

#include "app/radar/coveredSquares.h"

// The colours of the squares: the outline of one still waiting, the fill and outline of an answered
// one, the fill of a failed one and its outline and cross.
inline constexpr COLORREF WaitingSquareEdge = RGB(0xC8, 0xC8, 0xC8);
inline constexpr COLORREF AnsweredSquareFill = RGB(0xE6, 0xF0, 0xFA);
inline constexpr COLORREF AnsweredSquareEdge = RGB(0xB4, 0xC8, 0xE0);
inline constexpr COLORREF FailedSquareFill = RGB(0xFA, 0xE6, 0xE6);
inline constexpr COLORREF FailedSquareMark = RGB(0xD0, 0x60, 0x60);

// Draws `squares` into `dc` with lines `line` pixels wide: a waiting square's outline, an answered
// one filled, a failed one filled and crossed.
void drawCoveredSquares(HDC dc, const std::vector<SquareOnRadar>& squares, int line);
