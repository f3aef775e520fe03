// The covered squares drawn: light colours under everything else of the picture, so that the rings,
// the dots and the names stay as they are over them.
#include "app/radar/coveredSquaresDrawing.h"

#include "text/win32Handles.h"

namespace {

constexpr COLORREF WaitingEdge = RGB(0xC8, 0xC8, 0xC8);
constexpr COLORREF AnsweredFill = RGB(0xE6, 0xF0, 0xFA);
constexpr COLORREF AnsweredEdge = RGB(0xB4, 0xC8, 0xE0);
constexpr COLORREF FailedFill = RGB(0xFA, 0xE6, 0xE6);
constexpr COLORREF FailedMark = RGB(0xD0, 0x60, 0x60);

void frame(HDC dc, const SquareOnRadar& square, COLORREF colour, int line) {
  const GdiObject<HPEN> pen(CreatePen(PS_SOLID, line, colour));
  const SelectedObject penIn(dc, pen.get());
  const SelectedObject brushIn(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, square.left, square.top, square.right + 1, square.bottom + 1);
}

void fill(HDC dc, const SquareOnRadar& square, COLORREF colour) {
  const GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  const RECT area{square.left, square.top, square.right + 1, square.bottom + 1};
  FillRect(dc, &area, brush.get());
}

}  // namespace

void drawCoveredSquares(HDC dc, const std::vector<SquareOnRadar>& squares, int line) {
  for (const SquareOnRadar& square : squares) {
    switch (square.state) {
      case CoveredSquare::State::Waiting:
        frame(dc, square, WaitingEdge, line);
        break;
      case CoveredSquare::State::Answered:
        fill(dc, square, AnsweredFill);
        frame(dc, square, AnsweredEdge, line);
        break;
      case CoveredSquare::State::Failed: {
        fill(dc, square, FailedFill);
        frame(dc, square, FailedMark, line);
        // A cross from corner to corner: the square was asked for and gave nothing.
        const GdiObject<HPEN> pen(CreatePen(PS_SOLID, line, FailedMark));
        const SelectedObject penIn(dc, pen.get());
        MoveToEx(dc, square.left, square.top, nullptr);
        LineTo(dc, square.right + 1, square.bottom + 1);
        MoveToEx(dc, square.right, square.top, nullptr);
        LineTo(dc, square.left - 1, square.bottom + 1);
        break;
      }
    }
  }
}
