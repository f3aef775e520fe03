// The radar window: a snapshot of the result rows, taken from the one reading that every change of
// the rows hands on (the list is never read again here), laid out by layOutRadar at the window's size
// and DPI and drawn into a picture of its own (a DIB section) once per change of what it shows; a paint
// only copies that picture to the screen. The dots are written straight into the picture's pixels
// (app/radar/dotStamp.h), so 20,000 rows cost a few stores each and no graphics object per row.
// Colours are the system's where none is given: the window colour behind, the window text colour for
// the cross, the names and the ordinary dots, the grey text colour for the rings and the rows that have
// gone; their texts in that grey made legible against the window colour (app/radar/inkContrast.h); the
// highlight colour for the selection's ring.
#include "app/radar/radarWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/commands/windowCommands.h"
#include "app/radar/coveredSquaresDrawing.h"
#include "app/radar/dotStamp.h"
#include "app/radar/inkContrast.h"
#include "app/radar/radarChoices.h"
#include "app/radar/radarPicture.h"
#include "app/radar/radarPlacement.h"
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
#include "text/win32Bitmap.h"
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
// The most measured texts kept: the creature names a scan can show, and far more.
constexpr std::size_t MostTextsKept = 4096;

// Everything the radar keeps while the program runs: its window and what it shows.
struct RadarState {
  HWND window = nullptr;
  HWND tip = nullptr;
  // The font of the picture's texts, the system's message font at the window's DPI, and the sizes of
  // the texts measured in it.
  GdiObject<HFONT> font;
  std::unordered_map<std::string, TextSize> measured;
  int dpi = BaseDpi;
  // The snapshot: what the picture shows of each result row, with the row's disappear time for the
  // tips, and the centre of the scan the rows are from.
  std::vector<RadarRow> rows;
  std::vector<DisappearMoment> disappears;
  GeoPoint centre;
  // The squares of an area scan the rows are from (none for one point's scan).
  std::vector<CoveredSquare> covered;
  // The picture as last laid out, for the dot under the pointer; laid out again once anything it shows
  // has changed.
  RadarPicture laidOut;
  bool laidOutValid = false;
  // The list's selection has changed since the rows' marks were last renewed: a selection of many rows
  // at once (Ctrl+A, Shift+End) tells every row's change, and the marks are renewed once, when next laid out.
  bool selectionStale = false;
  // The picture as last drawn, the client area's size, and its pixels; drawn again once it is out of date.
  GdiObject<HBITMAP> picture;
  std::uint32_t* pixels = nullptr;
  SIZE pictureSize{};
  bool pictureValid = false;
  // The row whose dot the tip is about, or -1.
  int tipRow = -1;
  // The tip's text, kept while the tip control shows it.
  std::wstring tipText;
};
RadarState Radar;
int PicturesDrawnWhole = 0;

SIZE clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

// Whether a disappear time has passed at the clock's moment.
bool hasGone(const DisappearMoment& disappears, const TimeLeftClock& now) {
  const std::optional<std::int64_t> left = secondsLeftOfMoment(disappears, now);
  return left && *left <= 0;
}

// What the radar keeps of the reading's rows from `from` on, after those it keeps already: the names,
// places and marks, and the disappear times; not the cells' texts.
void addToSnapshot(const ResultRows& reading, std::size_t from) {
  const int selected = selectedRow(ResultList);
  const TimeLeftClock now = timeLeftClockAt(clockSeconds());
  // Made to measure for a whole reading; rows added a point at a time grow the snapshot as they come.
  if (from == 0) {
    Radar.rows.reserve(reading.rows.size());
    Radar.disappears.reserve(reading.rows.size());
  }
  for (std::size_t k = from; k < reading.rows.size(); ++k) {
    const ResultRowReading& row = reading.rows[k];
    const int index = static_cast<int>(k);
    Radar.rows.push_back(
        {index, row.cells.name, row.position, row.watched, index == selected, hasGone(row.disappears, now)});
    Radar.disappears.push_back(row.disappears);
  }
}

// What the radar keeps of the reading: its rows, their centre and the squares they are from.
void takeSnapshot(const ResultRows& reading) {
  Radar.rows.clear();
  Radar.disappears.clear();
  Radar.centre = reading.centre;
  Radar.covered = reading.covered;
  addToSnapshot(reading, 0);
}

// Renews which rows have gone; true when any has changed.
bool renewGone() {
  const TimeLeftClock now = timeLeftClockAt(clockSeconds());
  bool changed = false;
  for (std::size_t k = 0; k < Radar.rows.size(); ++k) {
    const bool gone = hasGone(Radar.disappears[k], now);
    changed = changed || gone != Radar.rows[k].gone;
    Radar.rows[k].gone = gone;
  }
  return changed;
}

// The texts' sizes are kept while the font stays: the labels and names of one picture are mostly the
// last one's, and measuring a text costs more than laying out thousands of dots.
RadarPicture layOut(HDC dc, SIZE size) {
  if (Radar.selectionStale) {
    const int selected = selectedRow(ResultList);
    for (RadarRow& row : Radar.rows) row.selected = row.row == selected;
    Radar.selectionStale = false;
  }
  const SelectedObject font(dc, Radar.font.get());
  const MeasureText measure = [dc](std::string_view text) {
    const auto known = Radar.measured.find(std::string(text));
    if (known != Radar.measured.end()) return known->second;
    const std::wstring wide = toWide(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    const TextSize measured{static_cast<int>(extent.cx), static_cast<int>(extent.cy)};
    if (Radar.measured.size() >= MostTextsKept) Radar.measured.clear();
    Radar.measured.emplace(text, measured);
    return measured;
  };
  return layOutRadar(Radar.rows, Radar.centre, size.cx, size.cy, Radar.dpi, measure,
                     coveredExtentMetres(Radar.covered, Radar.centre));
}

const RadarPicture& currentPicture() {
  if (!Radar.laidOutValid) {
    const WindowDc dc(Radar.window);
    Radar.laidOut = layOut(dc.get(), clientSize(Radar.window));
    Radar.laidOutValid = true;
  }
  return Radar.laidOut;
}

// Draws `text` in `box`; `opaque` fills the box with the window colour first, so that the text reads
// against that colour alone, whatever line runs under it.
void drawText(HDC dc, const std::optional<LabelBox>& box, std::string_view text, COLORREF colour, bool opaque = false) {
  if (!box) return;
  const std::wstring wide = toWide(text);
  RECT place{box->left, box->top, box->right, box->bottom};
  if (opaque) FillRect(dc, &place, GetSysColorBrush(COLOR_WINDOW));
  SetTextColor(dc, colour);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &place, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

// A colour as a pixel of the picture (0x00RRGGBB).
std::uint32_t pixelOfColour(COLORREF colour) {
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | static_cast<std::uint32_t>(GetGValue(colour)) << 8 |
         GetBValue(colour);
}

// The dots, written into the picture's pixels: the ordinary rows, then the watched ones on top (the
// picture's order), each in its colour; a row that has gone in grey.
// Without the picture's pixels (drawn straight onto the screen), an ellipse each, in the device
// context's own pen and brush, which take a colour without making an object. With `part`, only the
// pixels within it (the device context is clipped to it too).
void stampDots(HDC dc, std::uint32_t* pixels, const RadarPicture& picture, COLORREF ink, COLORREF grey,
               const std::optional<LabelBox>& part) {
  if (!pixels) {
    const SelectedObject brushIn(dc, GetStockObject(DC_BRUSH));
    const SelectedObject penIn(dc, GetStockObject(DC_PEN));
    for (const RadarPicture::Dot& dot : picture.dots) {
      const COLORREF colour = dot.gone ? grey : dot.watched ? WatchedDotColour : ink;
      SetDCBrushColor(dc, colour);
      SetDCPenColor(dc, colour);
      Ellipse(dc, dot.at.x - dot.radius, dot.at.y - dot.radius, dot.at.x + dot.radius + 1, dot.at.y + dot.radius + 1);
    }
    return;
  }
  GdiFlush();  // the graphics calls before have reached the pixels
  const std::uint32_t inkPixel = pixelOfColour(ink), greyPixel = pixelOfColour(grey),
                      watchedPixel = pixelOfColour(WatchedDotColour);
  std::vector<DotShape> shapes;
  const auto shapeOf = [&](int radius) -> const DotShape& {
    for (const DotShape& shape : shapes) {
      if (shape.radius() == radius) return shape;
    }
    return shapes.emplace_back(radius);
  };
  shapes.reserve(4);
  const LabelBox clip = part ? *part : LabelBox{0, 0, picture.width, picture.height};
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (part && !boxesOverlap(dotBox(dot.at, dot.radius), clip)) continue;
    const std::uint32_t pixel = dot.gone ? greyPixel : dot.watched ? watchedPixel : inkPixel;
    stampDotWithin(pixels, picture.width, picture.height, dot.at, shapeOf(dot.radius), pixel, clip);
  }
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

// Draws the picture onto `dc`, whose pixels are `pixels` (a DIB section's, or null for a screen); with
// `part`, only what lies within it (the caller has clipped `dc` to it), every pixel there as the whole
// picture draws it.
void drawPicture(HDC dc, std::uint32_t* pixels, const RadarPicture& picture,
                 const std::optional<LabelBox>& part = std::nullopt) {
  const COLORREF back = GetSysColor(COLOR_WINDOW);
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF greyText = legibleInk(grey, back, SmallTextContrast);
  const RECT all{0, 0, picture.width, picture.height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, back);
  const SelectedObject font(dc, Radar.font.get());
  const int line = scaleForDpi(1, Radar.dpi);
  drawCoveredSquares(dc, squaresOnRadar(Radar.covered, Radar.centre, picture.centre, picture.pixelsPerMetre), line);

  for (const RadarPicture::Ring& ring : picture.rings) strokeCircle(dc, picture.centre, ring.radius, grey, line);
  for (const RadarPicture::Ring& ring : picture.rings) drawText(dc, ring.labelBox, ring.label, greyText, true);
  const PixelPoint c = picture.centre;
  drawLine(dc, c.x - picture.crossArm, c.y, c.x + picture.crossArm + 1, c.y, ink, line);
  drawLine(dc, c.x, c.y - picture.crossArm, c.x, c.y + picture.crossArm + 1, ink, line);

  stampDots(dc, pixels, picture, ink, grey, part);
  for (const RadarPicture::Dot& dot : picture.dots) {
    if (dot.selected) strokeCircle(dc, dot.at, picture.selectionRadius, GetSysColor(COLOR_HIGHLIGHT), 2 * line);
    drawText(dc, dot.nameBox, dot.name, dot.gone ? greyText : ink);
  }

  // The scale bar, with a tick at each end.
  const PixelPoint s = picture.scaleStart;
  const int tick = scaleForDpi(3, Radar.dpi);
  drawLine(dc, s.x, s.y, s.x + picture.scale.pixels, s.y, ink, line);
  drawLine(dc, s.x, s.y - tick, s.x, s.y + 1, ink, line);
  drawLine(dc, s.x + picture.scale.pixels, s.y - tick, s.x + picture.scale.pixels, s.y + 1, ink, line);
  drawText(dc, picture.scaleBox, picture.scaleText, ink);
  drawText(dc, picture.emptyBox, NoCreaturesNearText, greyText);
}

// Lays the picture out and draws it anew at `size`, into a DIB section of that size (made again when
// the size has changed). False when no picture could be made.
bool renderPicture(HDC target, SIZE size) {
  if (!Radar.picture || Radar.pictureSize.cx != size.cx || Radar.pictureSize.cy != size.cy) {
    Radar.pixels = nullptr;
    Radar.picture.reset();
    BITMAPINFO format = topDownBitmapInfo(size.cx, size.cy);
    void* bits = nullptr;
    Radar.picture.reset(CreateDIBSection(target, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!Radar.picture || !bits) {
      Radar.picture.reset();
      return false;
    }
    Radar.pixels = static_cast<std::uint32_t*>(bits);
    Radar.pictureSize = size;
  }
  const MemoryDc memory(CreateCompatibleDC(target));
  if (!memory) return false;
  const SelectedObject canvas(memory.get(), Radar.picture.get());
  Radar.laidOut = layOut(memory.get(), size);
  Radar.laidOutValid = true;
  drawPicture(memory.get(), Radar.pixels, Radar.laidOut);
  ++PicturesDrawnWhole;
  GdiFlush();
  Radar.pictureValid = true;
  return true;
}

// Copies the picture to `target`, drawing it first when it is out of date; straight onto `target` when
// no picture can be made.
void paintRadar(HDC target) {
  const SIZE size = clientSize(Radar.window);
  if (size.cx <= 0 || size.cy <= 0) return;
  const bool sameSize = Radar.pictureSize.cx == size.cx && Radar.pictureSize.cy == size.cy;
  if ((!Radar.pictureValid || !sameSize) && !renderPicture(target, size)) {
    Radar.laidOut = layOut(target, size);
    Radar.laidOutValid = true;
    drawPicture(target, nullptr, Radar.laidOut);
    return;
  }
  const MemoryDc memory(CreateCompatibleDC(target));
  if (!memory) return;
  const SelectedObject canvas(memory.get(), Radar.picture.get());
  BitBlt(target, 0, 0, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
}

void redraw() {
  Radar.laidOutValid = false;
  Radar.pictureValid = false;
  if (Radar.window) InvalidateRect(Radar.window, nullptr, FALSE);
}

// Draws `part` of the picture again, as laid out now, and has it shown; the whole picture is drawn
// again at the next paint when that cannot be done.
void redrawPart(const LabelBox& part) {
  const WindowDc window(Radar.window);
  const MemoryDc memory(CreateCompatibleDC(window.get()));
  if (!memory) {
    redraw();
    return;
  }
  const SelectedObject canvas(memory.get(), Radar.picture.get());
  IntersectClipRect(memory.get(), part.left, part.top, part.right, part.bottom);
  drawPicture(memory.get(), Radar.pixels, Radar.laidOut, part);
  GdiFlush();
  const RECT shown{part.left, part.top, part.right, part.bottom};
  InvalidateRect(Radar.window, &shown, FALSE);
}

// The smallest box holding both (an empty `into` taking `box`).
void extend(std::optional<LabelBox>& into, const LabelBox& box) {
  if (!into) {
    into = box;
    return;
  }
  into = LabelBox{std::min(into->left, box.left), std::min(into->top, box.top), std::max(into->right, box.right),
                  std::max(into->bottom, box.bottom)};
}

// Whether the two lists hold the same squares, whatever their states.
bool sameSquares(const std::vector<CoveredSquare>& a, const std::vector<CoveredSquare>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CoveredSquare& x, const CoveredSquare& y) {
    return x.centre.latitude == y.centre.latitude && x.centre.longitude == y.centre.longitude &&
           x.halfSide == y.halfSide;
  });
}

// The reading's rows from `kept` on are new, the others those the radar keeps: they are added to the
// snapshot, and while the picture drawn holds its layout (addRadarDots) only the new dots and the
// squares whose state changed are drawn again, so that an area's point costs its own rows, not all.
void takeNewRows(const ResultRows& reading, std::size_t kept) {
  std::vector<CoveredSquare> before = std::move(Radar.covered);
  Radar.covered = reading.covered;
  addToSnapshot(reading, kept);
  std::vector<RadarPicture::Dot> added;
  const bool drawn = Radar.pictureValid && Radar.laidOutValid && Radar.pixels &&
                     Radar.laidOut.width == Radar.pictureSize.cx && Radar.laidOut.height == Radar.pictureSize.cy;
  if (!drawn || !sameSquares(before, Radar.covered) ||
      !addRadarDots(Radar.laidOut, Radar.rows, kept, Radar.centre, Radar.dpi, added)) {
    redraw();
    return;
  }
  std::optional<LabelBox> part;
  for (const RadarPicture::Dot& dot : added) extend(part, dotBox(dot.at, dot.radius));
  const RadarPicture& picture = Radar.laidOut;
  const std::vector<SquareOnRadar> was = squaresOnRadar(before, Radar.centre, picture.centre, picture.pixelsPerMetre);
  const std::vector<SquareOnRadar> now =
      squaresOnRadar(Radar.covered, Radar.centre, picture.centre, picture.pixelsPerMetre);
  // A square's lines reach a pen's width past its corners.
  const int reach = 2 * scaleForDpi(1, Radar.dpi) + 2;
  for (std::size_t k = 0; k < now.size() && k < was.size(); ++k) {
    if (now[k].state == was[k].state) continue;
    extend(part, {now[k].left - reach, now[k].top - reach, now[k].right + reach, now[k].bottom + reach});
  }
  if (part) redrawPart(*part);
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
  Radar.measured.clear();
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
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      redraw();
      break;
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
        if (renewGone()) redraw();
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
      Radar.disappears.clear();
      Radar.covered.clear();
      Radar.laidOut = {};
      Radar.laidOutValid = false;
      Radar.pixels = nullptr;
      Radar.picture.reset();
      Radar.pictureSize = {};
      Radar.pictureValid = false;
      return 0;
    case WM_NCDESTROY:
      Radar.font.reset();
      Radar.measured.clear();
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

// The radar's place when it first opens: beside the main window where its monitor's work area has room
// (app/radar/radarPlacement.h).
POINT firstPlace(HWND owner, SIZE outer, int dpi) {
  RECT main{};
  GetWindowRect(owner, &main);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
  const ScreenBox place =
      radarPlaceBeside({main.left, main.top, main.right, main.bottom}, outer.cx, outer.cy,
                       {work.left, work.top, work.right, work.bottom}, scaleForDpi(BesideGapAt96, dpi));
  return {place.left, place.top};
}

bool createRadar() {
  HWND owner = mainWindow();
  if (!owner) return false;
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  if (!registerRadarClass(instance)) return false;
  Radar.dpi = dpiOfWindow(owner);
  Radar.font.reset(createMessageFont(Radar.dpi));
  Radar.measured.clear();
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
    Radar.measured.clear();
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
  lookAtResultRowsNow(takeSnapshot);
  SetTimer(Radar.window, RefreshTimer, RefreshMilliseconds, nullptr);
  // Shown without taking the focus from the main window, where the keyboard user works on.
  ShowWindow(Radar.window, SW_SHOWNA);
  redraw();
}

// Hidden first, before anything else is tidied, so that it goes from the screen at once.
void closeRadar() {
  if (!Radar.window) return;
  ShowWindow(Radar.window, SW_HIDE);
  KillTimer(Radar.window, RefreshTimer);
  if (Radar.tip) SendMessageW(Radar.tip, TTM_POP, 0, 0);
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

int radarPicturesDrawnWhole() { return PicturesDrawnWhole; }

void radarRowsChanged(const ResultRows& rows, const RowsChange& change) {
  if (!radarOpen()) return;
  const bool sameCentre =
      Radar.centre.latitude == rows.centre.latitude && Radar.centre.longitude == rows.centre.longitude;
  if (change.unchangedRows > 0 && change.unchangedRows == Radar.rows.size() && sameCentre &&
      rows.rows.size() >= change.unchangedRows) {
    takeNewRows(rows, change.unchangedRows);
    return;
  }
  takeSnapshot(rows);
  redraw();
}

void radarSelectionChanged() {
  // Already waiting for the next layout: nothing more to do for this row.
  if (!radarOpen() || Radar.selectionStale) return;
  Radar.selectionStale = true;
  redraw();
}

int radarRowAt(POINT point) {
  if (!Radar.window) return -1;
  return rowAtPixel(currentPicture(), {static_cast<int>(point.x), static_cast<int>(point.y)}, Radar.dpi);
}

std::string radarTipAt(POINT point) {
  const int row = radarRowAt(point);
  if (row < 0 || static_cast<std::size_t>(row) >= Radar.rows.size()) return {};
  const RadarRow& shown = Radar.rows[static_cast<std::size_t>(row)];
  const std::optional<std::int64_t> left =
      secondsLeftOfMoment(Radar.disappears[static_cast<std::size_t>(row)], clockSeconds());
  return dotTipText(shown.name, timeLeftText(left), distanceMetres(Radar.centre, shown.position),
                    bearingDegrees(Radar.centre, shown.position));
}
