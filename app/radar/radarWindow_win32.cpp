// The radar window: a snapshot of the result rows taken after every scan, sort and highlighting, laid
// out by layOutRadar at the window's size and DPI on every paint, and drawn into a memory bitmap that is
// copied to the screen in one piece (no flicker). Colours are the system's where none is given: the
// window colour behind, the window text colour for the cross, the names and the ordinary dots, the grey
// text colour for the rings and the rows that have gone, the highlight colour for the selection's ring.
#include "app/radar/radarWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "app/commands/windowCommands.h"
#include "app/radar/coveredSquaresDrawing.h"
#include "app/radar/radarChoices.h"
#include "app/radar/radarPicture.h"
#include "app/radar/radarTexts.h"
#include "app/radar/resultRowFacts.h"
#include "app/radar/timeLeft.h"
#include "app/results/rowsChanged.h"
#include "app/ui/controls.h"
#include "app/ui/dpiScale.h"
#include "app/ui/formNames.h"
#include "app/ui/mainWindowHandle.h"
#include "app/ui/windowClass.h"
#include "app/ui/windowDpi.h"
#include "text/codePage.h"
#include "text/win32Handles.h"

namespace {

// The client area at 96 DPI when the radar first opens.
constexpr int ClientWidthAt96 = 380;
constexpr int ClientHeightAt96 = 360;
// Between the main window and the radar beside it.
constexpr int BesideGapAt96 = 8;
constexpr DWORD RadarStyle = WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX;
constexpr DWORD RadarExtendedStyle = 0;
// The time left changes the picture (a row that has gone turns grey) and the tip: both are renewed this often.
constexpr UINT RefreshTimer = 1;
constexpr UINT RefreshMilliseconds = 5000;
constexpr UINT_PTR TipTool = 1;

// Everything the radar keeps while the program runs: its window and what it shows.
struct RadarState {
  HWND window = nullptr;
  HWND tip = nullptr;
  // The font of the picture's texts, the system's message font at the window's DPI.
  GdiObject<HFONT> font;
  int dpi = BaseDpi;
  // The snapshot: what the picture shows of each result row, and the reading of the rows (with their
  // centre) that it and the tips are made from.
  std::vector<RadarRow> rows;
  ResultRows reading;
  // The picture as last laid out, for the dot under the pointer; laid out again once anything it shows
  // has changed.
  RadarPicture laidOut;
  bool laidOutValid = false;
  // The row whose dot the tip is about, or -1.
  int tipRow = -1;
  // The tip's text, kept while the tip control shows it.
  std::wstring tipText;
};
RadarState Radar;

SIZE clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

// Whether the row's disappear time has passed now.
bool hasGone(const ResultRowReading& row, std::int64_t now) {
  const std::optional<std::int64_t> left = rowSecondsLeft(row, now);
  return left && *left <= 0;
}

void takeSnapshot(const ResultRows& reading) {
  Radar.rows.clear();
  Radar.reading = reading;
  const int selected = selectedRow(ResultList);
  const std::int64_t now = clockSeconds();
  Radar.rows.reserve(reading.rows.size());
  for (std::size_t k = 0; k < reading.rows.size(); ++k) {
    const ResultRowReading& row = reading.rows[k];
    const int index = static_cast<int>(k);
    Radar.rows.push_back({index, row.cells.name, row.position, row.watched, index == selected, hasGone(row, now)});
  }
}

void renewGone() {
  const std::int64_t now = clockSeconds();
  for (std::size_t k = 0; k < Radar.rows.size(); ++k) Radar.rows[k].gone = hasGone(Radar.reading.rows[k], now);
}

RadarPicture layOut(HDC dc, SIZE size) {
  const SelectedObject font(dc, Radar.font.get());
  const MeasureText measure = [dc](std::string_view text) {
    const std::wstring wide = toWide(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    return TextSize{static_cast<int>(extent.cx), static_cast<int>(extent.cy)};
  };
  return layOutRadar(Radar.rows, Radar.reading.centre, size.cx, size.cy, Radar.dpi, measure,
                     coveredExtentMetres(Radar.reading.covered, Radar.reading.centre));
}

const RadarPicture& currentPicture() {
  if (!Radar.laidOutValid) {
    const WindowDc dc(Radar.window);
    Radar.laidOut = layOut(dc.get(), clientSize(Radar.window));
    Radar.laidOutValid = true;
  }
  return Radar.laidOut;
}

void drawText(HDC dc, const std::optional<LabelBox>& box, std::string_view text, COLORREF colour) {
  if (!box) return;
  const std::wstring wide = toWide(text);
  RECT place{box->left, box->top, box->right, box->bottom};
  SetTextColor(dc, colour);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &place, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

// A pen and a brush of one colour, selected for as long as this lives: a scan of thousands of rows
// draws them with three of these, not with new objects per dot.
class SolidInk {
 public:
  SolidInk(HDC dc, COLORREF colour)
      : brush_(CreateSolidBrush(colour)),
        pen_(CreatePen(PS_SOLID, 1, colour)),
        brushIn_(dc, brush_.get()),
        penIn_(dc, pen_.get()) {}

 private:
  GdiObject<HBRUSH> brush_;
  GdiObject<HPEN> pen_;
  SelectedObject brushIn_;
  SelectedObject penIn_;
};

void fillCircle(HDC dc, PixelPoint at, int radius) {
  Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
}

void strokeCircle(HDC dc, PixelPoint at, int radius, COLORREF colour, int width) {
  const GdiObject<HPEN> pen(CreatePen(PS_SOLID, width, colour));
  const SelectedObject brushIn(dc, GetStockObject(NULL_BRUSH));
  const SelectedObject penIn(dc, pen.get());
  Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  const GdiObject<HPEN> pen(CreatePen(PS_SOLID, width, colour));
  const SelectedObject penIn(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void drawPicture(HDC dc, const RadarPicture& picture) {
  const COLORREF back = GetSysColor(COLOR_WINDOW);
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  const RECT all{0, 0, picture.width, picture.height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, back);
  const SelectedObject font(dc, Radar.font.get());
  const int line = scaleForDpi(1, Radar.dpi);
  drawCoveredSquares(
      dc, squaresOnRadar(Radar.reading.covered, Radar.reading.centre, picture.centre, picture.pixelsPerMetre), line);

  for (const RadarPicture::Ring& ring : picture.rings) {
    strokeCircle(dc, picture.centre, ring.radius, grey, line);
    drawText(dc, ring.labelBox, ring.label, grey);
  }
  const PixelPoint c = picture.centre;
  drawLine(dc, c.x - picture.crossArm, c.y, c.x + picture.crossArm + 1, c.y, ink, line);
  drawLine(dc, c.x, c.y - picture.crossArm, c.x, c.y + picture.crossArm + 1, ink, line);

  // Ordinary rows, then watched ones, each in its colour; a row that has gone in grey.
  for (const bool watched : {false, true}) {
    for (const bool gone : {false, true}) {
      const SolidInk colour(dc, gone ? grey : watched ? WatchedDotColour : ink);
      for (const RadarPicture::Dot& dot : picture.dots) {
        if (dot.watched == watched && dot.gone == gone) fillCircle(dc, dot.at, dot.radius);
      }
    }
  }
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (dot.selected) strokeCircle(dc, dot.at, picture.selectionRadius, GetSysColor(COLOR_HIGHLIGHT), 2 * line);
    drawText(dc, dot.nameBox, dot.name, dot.gone ? grey : ink);
  }

  // The scale bar, with a tick at each end.
  const PixelPoint s = picture.scaleStart;
  const int tick = scaleForDpi(3, Radar.dpi);
  drawLine(dc, s.x, s.y, s.x + picture.scale.pixels, s.y, ink, line);
  drawLine(dc, s.x, s.y - tick, s.x, s.y + 1, ink, line);
  drawLine(dc, s.x + picture.scale.pixels, s.y - tick, s.x + picture.scale.pixels, s.y + 1, ink, line);
  drawText(dc, picture.scaleBox, picture.scaleText, ink);
  drawText(dc, picture.emptyBox, NoCreaturesNearText, grey);
}

// Draws the whole client area into `target`, through a memory bitmap when one can be made.
void paintRadar(HDC target) {
  const SIZE size = clientSize(Radar.window);
  if (size.cx <= 0 || size.cy <= 0) return;
  const MemoryDc memory(CreateCompatibleDC(target));
  const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, size.cx, size.cy));
  if (!memory || !bitmap) {
    Radar.laidOut = layOut(target, size);
    Radar.laidOutValid = true;
    drawPicture(target, Radar.laidOut);
    return;
  }
  {
    const SelectedObject canvas(memory.get(), bitmap.get());
    Radar.laidOut = layOut(memory.get(), size);
    Radar.laidOutValid = true;
    drawPicture(memory.get(), Radar.laidOut);
    BitBlt(target, 0, 0, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
  }
}

void redraw() {
  Radar.laidOutValid = false;
  if (Radar.window) InvalidateRect(Radar.window, nullptr, FALSE);
}

void updateTipArea() {
  if (!Radar.tip) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = Radar.window;
  tool.uId = TipTool;
  GetClientRect(Radar.window, &tool.rect);
  SendMessageW(Radar.tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void createTip(HINSTANCE instance) {
  Radar.tip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Radar.window, nullptr, instance, nullptr);
  if (!Radar.tip) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = Radar.window;
  tool.uId = TipTool;
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  GetClientRect(Radar.window, &tool.rect);
  SendMessageW(Radar.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(Radar.tip, TTM_SETMAXTIPWIDTH, 0, scaleForDpi(400, Radar.dpi));
}

// The pointer has moved: when it is over another dot (or none) now, the tip starts again for it.
void pointerMoved(POINT point) {
  const int row = radarRowAt(point);
  if (row == Radar.tipRow || !Radar.tip) return;
  Radar.tipRow = row;
  SendMessageW(Radar.tip, TTM_POP, 0, 0);
  SendMessageW(Radar.tip, TTM_ACTIVATE, FALSE, 0);
  SendMessageW(Radar.tip, TTM_ACTIVATE, TRUE, 0);
}

void answerTipText(NMTTDISPINFOW& info) {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(Radar.window, &point);
  Radar.tipText = toWide(radarTipAt(point));
  info.lpszText = Radar.tipText.data();
  info.szText[0] = L'\0';
}

void clickedAt(POINT point, bool twice) {
  const int row = radarRowAt(point);
  if (row < 0 || row >= rowCount(ResultList)) return;
  selectRow(ResultList, row);
  if (twice) onResultDoubleClicked();
}

void dpiChanged(int dpi, const RECT& suggested) {
  Radar.dpi = dpi;
  Radar.font.reset(createMessageFont(dpi));
  SetWindowPos(Radar.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (Radar.tip) SendMessageW(Radar.tip, TTM_SETMAXTIPWIDTH, 0, scaleForDpi(400, dpi));
  updateTipArea();
  redraw();
}

LRESULT CALLBACK radarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (dc) paintRadar(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintRadar(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SIZE:
      updateTipArea();
      redraw();
      return 0;
    case WM_MOUSEMOVE:
      pointerMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDOWN:
      clickedAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
      return 0;
    case WM_LBUTTONDBLCLK:
      clickedAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true);
      return 0;
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      if (header.hwndFrom == Radar.tip && header.code == TTN_GETDISPINFOW) {
        answerTipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam == RefreshTimer) {
        renewGone();
        redraw();
        if (Radar.tip && Radar.tipRow >= 0) SendMessageW(Radar.tip, TTM_UPDATE, 0, 0);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) closeRadar();
      return 0;
    case WM_CLOSE:
      closeRadar();
      return 0;
    case WM_DPICHANGED:
      dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      KillTimer(window, RefreshTimer);
      Radar.window = nullptr;
      Radar.tip = nullptr;  // destroyed with its owner
      Radar.tipRow = -1;
      Radar.rows.clear();
      Radar.reading = {};
      Radar.laidOut = {};
      Radar.laidOutValid = false;
      return 0;
    case WM_NCDESTROY:
      Radar.font.reset();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool registerRadarClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = radarWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = nullptr;  // the paint fills the background itself
  windowClass.lpszClassName = RadarWindowClass;
  return registerWindowClass(windowClass);
}

// The radar's place when it first opens: beside the main window on the right, else on the left, else
// at the screen's right edge over it.
POINT firstPlace(HWND owner, SIZE outer, int dpi) {
  RECT main{};
  GetWindowRect(owner, &main);
  const int gap = scaleForDpi(BesideGapAt96, dpi);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  if (main.right + gap + outer.cx <= screenWidth) return {main.right + gap, main.top};
  if (main.left - gap - outer.cx >= 0) return {main.left - gap - outer.cx, main.top};
  return {screenWidth - outer.cx > 0 ? screenWidth - outer.cx : 0, main.top};
}

bool createRadar() {
  HWND owner = mainWindow();
  if (!owner) return false;
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  if (!registerRadarClass(instance)) return false;
  Radar.dpi = dpiOfWindow(owner);
  Radar.font.reset(createMessageFont(Radar.dpi));
  SIZE outer = outerSizeForClient(scaleForDpi(ClientWidthAt96, Radar.dpi), scaleForDpi(ClientHeightAt96, Radar.dpi),
                                  RadarStyle, RadarExtendedStyle, Radar.dpi);
  POINT place = firstPlace(owner, outer, Radar.dpi);
  const std::wstring title = toWide(RadarWindowTitle);
  Radar.window = CreateWindowExW(RadarExtendedStyle, RadarWindowClass, title.c_str(), RadarStyle, place.x, place.y,
                                 outer.cx, outer.cy, owner, nullptr, instance, nullptr);
  if (!Radar.window) return false;
  // Made at the owner's DPI; where the place lies on a monitor of another DPI, sized for that one.
  if (const int dpi = dpiOfWindow(Radar.window); dpi != Radar.dpi) {
    Radar.dpi = dpi;
    Radar.font.reset(createMessageFont(dpi));
    outer = outerSizeForClient(scaleForDpi(ClientWidthAt96, dpi), scaleForDpi(ClientHeightAt96, dpi), RadarStyle,
                               RadarExtendedStyle, dpi);
    SetWindowPos(Radar.window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  placeRadarAsKept(Radar.window);  // where the user left it when the program last ran, if anywhere
  createTip(instance);
  return true;
}

}  // namespace

void openRadar() {
  if (!Radar.window && !createRadar()) return;
  takeSnapshot(resultRowsNow());
  SetTimer(Radar.window, RefreshTimer, RefreshMilliseconds, nullptr);
  // Shown without taking the focus from the main window, where the keyboard user works on.
  ShowWindow(Radar.window, SW_SHOWNA);
  redraw();
}

void closeRadar() {
  if (!Radar.window) return;
  KillTimer(Radar.window, RefreshTimer);
  if (Radar.tip) SendMessageW(Radar.tip, TTM_POP, 0, 0);
  ShowWindow(Radar.window, SW_HIDE);
}

bool radarOpen() { return Radar.window && IsWindowVisible(Radar.window); }

void toggleRadar() {
  if (radarOpen()) {
    closeRadar();
  } else {
    openRadar();
  }
}

HWND radarWindow() { return Radar.window; }

void radarRowsChanged(const ResultRows& rows, const RowsChange&) {
  if (!radarOpen()) return;
  takeSnapshot(rows);
  redraw();
}

void radarSelectionChanged() {
  if (!radarOpen()) return;
  const int selected = selectedRow(ResultList);
  for (RadarRow& row : Radar.rows) row.selected = row.row == selected;
  redraw();
}

int radarRowAt(POINT point) {
  if (!Radar.window) return -1;
  return rowAtPixel(currentPicture(), {static_cast<int>(point.x), static_cast<int>(point.y)}, Radar.dpi);
}

std::string radarTipAt(POINT point) {
  const int row = radarRowAt(point);
  if (row < 0 || static_cast<std::size_t>(row) >= Radar.reading.rows.size()) return {};
  const ResultRowReading& reading = Radar.reading.rows[static_cast<std::size_t>(row)];
  const GeoPoint centre = Radar.reading.centre;
  return dotTipText(reading.cells.name, timeLeftText(rowSecondsLeft(reading, clockSeconds())),
                    distanceMetres(centre, reading.position), bearingDegrees(centre, reading.position));
}
