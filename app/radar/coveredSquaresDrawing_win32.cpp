// The covered squares drawn: light colours under everything else of the picture, so that the rings,
// the dots and the names stay as they are over them.
#include "app/radar/coveredSquaresDrawing.h"

#include "text/win32Handles.h"

namespace {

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
        frame(dc, square, WaitingSquareEdge, line);
        break;
      case CoveredSquare::State::Answered:
        fill(dc, square, AnsweredSquareFill);
        frame(dc, square, AnsweredSquareEdge, line);
        break;
      case CoveredSquare::State::Failed: {
        fill(dc, square, FailedSquareFill);
        frame(dc, square, FailedSquareMark, line);
        // A cross from corner to corner: the square was asked for and gave nothing.
        const GdiObject<HPEN> pen(CreatePen(PS_SOLID, line, FailedSquareMark));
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
