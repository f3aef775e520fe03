// The radar picture laid out, apart from any window: where the cross, the rings and their labels, the
// scale bar, each row's dot and the watched rows' names go in a client area of a given size and DPI. The
// window (app/radar/radarWindow_win32.cpp) only draws what this gives, and finds the dot under the pointer here.
//
// North is up. The outer ring holds the farthest row (app/radar/radarRings.h) and fills the client area less a
// margin for its label; the scale is set by it. Watched rows are drawn larger and after the others, so
// that they stay on top; their names are labels placed by app/radar/labelPlacement.h, after the scale's and
// the rings' labels, and never over another label, the cross or a dot.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/radar/labelPlacement.h"
#include "app/radar/radarGeometry.h"
#include "app/radar/radarRings.h"

// What the radar shows of one result row.
struct RadarRow {
  int row = -1;  // the row's index in the result list
  std::string name;
  GeoPoint position;
  bool watched = false;
  bool selected = false;
  bool gone = false;  // its disappear time has passed
};

// The size of a text in pixels, as the window's font draws it.
struct TextSize {
  int width = 0;
  int height = 0;
};
using MeasureText = std::function<TextSize(std::string_view)>;

// The picture's measures at 96 DPI, scaled to the window's DPI by layOutRadar.
inline constexpr int RadarMarginAt96 = 24;       // between the outer ring and the client area's edge
inline constexpr int OrdinaryDotRadiusAt96 = 2;  // a row that is not watched
inline constexpr int WatchedDotRadiusAt96 = 5;   // a watched row
inline constexpr int SelectionRadiusAt96 = 8;    // the ring that marks the list's selected row
inline constexpr int CrossArmAt96 = 8;           // half the cross at the centre
inline constexpr int LabelGapAt96 = 3;           // between a dot and its name, a ring and its label
inline constexpr int RingGapAt96 = 14;           // the least distance between two rings
inline constexpr int ScaleInsetAt96 = 10;        // the scale bar's distance from the lower left corner
inline constexpr int DotHitSlopAt96 = 3;         // how far off a dot the pointer still points at it

// The most names the picture tries to place: far more than its area can show side by side, and few
// enough that a scan of thousands of watched rows is laid out at once.
inline constexpr std::size_t MostNamesTried = 256;

struct RadarPicture {
  int width = 0;
  int height = 0;
  PixelPoint centre;
  int crossArm = 0;
  int outerRadius = 0;
  double pixelsPerMetre = 0;
  // What the outer ring was chosen to hold: the farthest row's offset and the least reach asked for;
  // the rings' least gap in pixels.
  PlaneOffset farthestOffset;
  double leastReachMetres = 0;
  int ringGap = 0;

  struct Ring {
    double metres = 0;
    int radius = 0;
    std::string label;
    std::optional<LabelBox> labelBox;  // nothing when the label had to be dropped
  };
  std::vector<Ring> rings;  // outermost first

  struct Dot {
    int row = -1;
    PixelPoint at;
    int radius = 0;
    bool watched = false;
    bool selected = false;
    bool gone = false;
    std::string name;                 // watched rows only
    std::optional<LabelBox> nameBox;  // where the name goes, or nothing
  };
  std::vector<Dot> dots;  // in drawing order: the ordinary rows, then the watched ones
  int selectionRadius = 0;

  ScaleBar scale;
  PixelPoint scaleStart;  // the bar's left end; it runs `scale.pixels` to the right
  std::string scaleText;
  std::optional<LabelBox> scaleBox;

  std::optional<LabelBox> emptyBox;  // "附近没有精灵" on a scan without rows
};

// The picture of `rows` around `centre` in a client area of `width` x `height` pixels at `dpi`. Rows
// whose position is not a finite place are left out. The outer ring reaches `atLeastMetres` at least
// (the ground a scan covered, where it reaches farther than its rows).
RadarPicture layOutRadar(const std::vector<RadarRow>& rows, GeoPoint centre, int width, int height, int dpi,
                         const MeasureText& measure, double atLeastMetres = 0);

// Adds the dots of `rows` from `from` on to `picture`, which layOutRadar made of the rows before them
// around `centre` at `dpi`: true when `picture` is then the picture layOutRadar would make of all the
// rows, the dots added its only change (the scale still holds the farthest row, the picture was not
// empty, no added row is selected, none lies under a name, and no added name would be placed: as many
// names as are tried are there already); false, `picture` left as it was, when it must be laid out
// anew. `added` receives the dots added.
bool addRadarDots(RadarPicture& picture, const std::vector<RadarRow>& rows, std::size_t from, GeoPoint centre, int dpi,
                  std::vector<RadarPicture::Dot>& added);

// The pixels of a dot, right and bottom exclusive.
LabelBox dotBox(PixelPoint at, int radius);

// The row of the dot at `point`, the topmost one when dots overlap (watched rows lie above the others),
// counting a few pixels around each dot; -1 when there is none.
int rowAtPixel(const RadarPicture& picture, PixelPoint point, int dpi);
