// The radar window for real, against the fixture server: after a scan, red dots exactly at the watched
// rows' pixels (computed from the projection) and nowhere else, grey for a row that has gone; a click on
// a dot selects its row, a double click does what the list's double click does, the list's selection
// marks its dot; the picture follows a sort; the tips of the dots and the list's info tips; the empty
// scan; a change of DPI. The suite runs again at 144 DPI.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/area/areaScan.h"
#include "app/commands/windowCommands.h"
#include "app/radar/coveredSquares.h"
#include "app/radar/coveredSquaresDrawing.h"
#include "app/radar/inkContrast.h"
#include "app/radar/radarGeometry.h"
#include "app/radar/radarRings.h"
#include "app/radar/radarTexts.h"
#include "app/radar/radarWindow.h"
#include "app/scan/scan.h"
#include "app/ui/commandTable.h"
#include "app/ui/controls.h"
#include "app/ui/dpiScale.h"
#include "app/ui/formNames.h"
#include "tests/app/windowTestSupport.h"
#include "text/codePage.h"
#include "text/win32Bitmap.h"
#include "text/win32Handles.h"

namespace {

// The centre of the scans: the latitude text names the reply (windowTestSupport.h).
constexpr std::string_view CentreLatitude = "37.8093";
constexpr std::string_view CentreLongitude = "-122.475876";
const GeoPoint Centre{37.8093, -122.475876};

struct FixtureRow {
  const char* id;
  const char* name;
  double north;  // degrees from the centre
  double east;
  enum Time { Seconds, Milliseconds, Gone, NoTime } time;
  bool watched;  // the test watch list is "霜角獾"
};

// Five rows: two watched ones that stay, one watched one that has gone, two others; one without a time.
const FixtureRow Rows[] = {
    {"16", "霜角獾", 0.004, 0.003, FixtureRow::Seconds, true},
    {"1", "云纹貂", -0.002, 0.006, FixtureRow::Milliseconds, false},
    {"25", "云纹鹬", 0.001, -0.005, FixtureRow::NoTime, false},
    {"16", "霜角獾", -0.003, -0.002, FixtureRow::Milliseconds, true},
    {"16", "霜角獾", 0.0005, 0.007, FixtureRow::Gone, true},
};

// Two and a half hours and half a minute ahead: "还剩 2小时30分" for the next thirty seconds.
constexpr std::int64_t Ahead = 2 * 3600 + 30 * 60 + 30;

std::string coordinate(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

std::string fixtureReply() {
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  std::string reply = R"({"records":[)";
  for (const FixtureRow& row : Rows) {
    std::string time;
    switch (row.time) {
      case FixtureRow::Seconds:
        time = std::to_string(now + Ahead);
        break;
      case FixtureRow::Milliseconds:
        time = std::to_string((now + Ahead) * 1000);
        break;
      case FixtureRow::Gone:
        time = "1469283623";
        break;
      case FixtureRow::NoTime:
        time = R"("soon")";
        break;
    }
    if (reply.back() == '}') reply += ",";
    reply += R"({"expiration_time":)" + time + R"(,"pokemonId":")" + row.id + R"(","latitude":)" +
             coordinate(Centre.latitude + row.north) + R"(,"longitude":)" + coordinate(Centre.longitude + row.east) +
             R"(,"uid":"u"})";
  }
  return reply + "]}";
}

GeoPoint placeOf(const FixtureRow& row) {
  return {std::stod(coordinate(Centre.latitude + row.north)), std::stod(coordinate(Centre.longitude + row.east))};
}

// A copy of the radar's client area as it is on the screen, 0x00RRGGBB a pixel.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;
  DWORD at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

bool isRed(DWORD pixel) {
  const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return pixel != 0xFFFFFFFF && red >= 0xB0 && green <= 0x60 && blue <= 0x60;
}

DWORD asPixel(COLORREF colour) { return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour); }

Capture captureRadar() {
  HWND radar = radarWindow();
  RedrawWindow(radar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pumpMessages();
  Capture capture;
  RECT client{};
  GetClientRect(radar, &client);
  capture.width = client.right;
  capture.height = client.bottom;
  const WindowDc window(radar);
  const MemoryDc memory(CreateCompatibleDC(window.get()));
  const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(window.get(), capture.width, capture.height));
  if (!memory || !bitmap) return capture;
  {
    const SelectedObject canvas(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, capture.width, capture.height, window.get(), 0, 0, SRCCOPY);
  }
  BITMAPINFO format = topDownBitmapInfo(capture.width, capture.height);
  capture.pixels.resize(static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height));
  if (!GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(capture.height), capture.pixels.data(), &format,
                 DIB_RGB_COLORS)) {
    capture.pixels.clear();
  }
  return capture;
}

// Where the radar must draw each fixture row, from the projection and the ring ladder alone.
std::vector<PixelPoint> expectedPixels(const Capture& capture, int dpi) {
  double farthest = 0;
  for (const FixtureRow& row : Rows) farthest = std::max(farthest, offsetLength(projectedOffset(Centre, placeOf(row))));
  const int outerRadius = std::min(capture.width, capture.height) / 2 - scaleForDpi(24, dpi);
  const double pixelsPerMetre = outerRadius / outerRingMetres(farthest);
  std::vector<PixelPoint> pixels;
  for (const FixtureRow& row : Rows) {
    pixels.push_back(
        pixelOf(projectedOffset(Centre, placeOf(row)), {capture.width / 2, capture.height / 2}, pixelsPerMetre));
  }
  return pixels;
}

// When VANTELO_RADAR_PICTURE names a folder, the capture is saved there as radar-DPIdpi.bmp (for the
// screenshots of the documentation).
void saveIfAsked(const Capture& capture, int dpi) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"VANTELO_RADAR_PICTURE", folder, MAX_PATH) || capture.pixels.empty()) return;
  const std::wstring path = std::wstring(folder) + L"\\radar-" + std::to_wstring(dpi) + L"dpi.bmp";
  BITMAPINFO info = topDownBitmapInfo(capture.width, capture.height);
  const DWORD bytes = static_cast<DWORD>(capture.pixels.size() * 4);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + bytes;
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  WriteFile(file.get(), &header, sizeof header, &written, nullptr);
  WriteFile(file.get(), &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
  WriteFile(file.get(), capture.pixels.data(), bytes, &written, nullptr);
}

int screenDpiForTest() { return expectedDpi(); }

class RadarWindow : public MainWindowTest {
 protected:
  void scanFixture() {
    writeReply(CentreLatitude, fixtureReply());
    scan(CentreLatitude, CentreLongitude);
    ASSERT_EQ(rowCount(ResultList), static_cast<int>(std::size(Rows)));
  }

  void openAndShow() {
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
    openRadar();
    ASSERT_TRUE(radarOpen());
    pumpMessages();
  }

  void click(PixelPoint at, UINT down, UINT up) {
    const LPARAM place = MAKELPARAM(at.x, at.y);
    SendMessageW(radarWindow(), down, MK_LBUTTON, place);
    SendMessageW(radarWindow(), up, 0, place);
  }
};

std::string metresAndWord(const FixtureRow& row) {
  return distanceFromCentreText(distanceMetres(Centre, placeOf(row)), bearingDegrees(Centre, placeOf(row)));
}

TEST_F(RadarWindow, OpensOwnedByTheMainWindowWithItsCaptionAndSize) {
  EXPECT_FALSE(radarOpen());
  openAndShow();
  HWND radar = radarWindow();
  ASSERT_NE(radar, nullptr);
  EXPECT_EQ(GetWindow(radar, GW_OWNER), window_);
  EXPECT_NE(GetWindowLongW(radar, GWL_STYLE) & WS_THICKFRAME, 0) << "resizable";
  wchar_t caption[64] = {};
  GetWindowTextW(radar, caption, 64);
  EXPECT_EQ(fromWide(caption), RadarWindowTitle);
  RECT client{};
  GetClientRect(radar, &client);
  EXPECT_EQ(client.right, scaledForTest(380));
  EXPECT_EQ(client.bottom, scaledForTest(360));
  // Closing only hides it: it opens again where it was.
  SetWindowPos(radar, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(radar, WM_CLOSE, 0, 0);
  EXPECT_FALSE(radarOpen());
  EXPECT_TRUE(IsWindow(radar));
  toggleRadar();
  EXPECT_TRUE(radarOpen());
  RECT outer{};
  GetWindowRect(radar, &outer);
  EXPECT_EQ(outer.left, 20);
  EXPECT_EQ(outer.top, 30);
  toggleRadar();
  EXPECT_FALSE(radarOpen());
}

TEST_F(RadarWindow, RedDotsLieAtTheWatchedRowsPixelsAndNowhereElse) {
  scanFixture();
  openAndShow();
  const int dpi = screenDpiForTest();
  const Capture capture = captureRadar();
  ASSERT_FALSE(capture.pixels.empty());
  saveIfAsked(capture, dpi);
  const std::vector<PixelPoint> expected = expectedPixels(capture, dpi);
  const int watchedRadius = scaleForDpi(5, dpi);
  const DWORD grey = asPixel(GetSysColor(COLOR_GRAYTEXT));
  const DWORD back = asPixel(GetSysColor(COLOR_WINDOW));
  for (std::size_t k = 0; k < std::size(Rows); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k << " at " << expected[k].x << ", " << expected[k].y);
    const PixelPoint at = expected[k];
    const bool red = Rows[k].watched && Rows[k].time != FixtureRow::Gone;
    // The dot's middle and the pixels one short of its edge, in all four directions.
    for (const PixelPoint& offset :
         {PixelPoint{0, 0}, PixelPoint{watchedRadius - 1, 0}, PixelPoint{-(watchedRadius - 1), 0},
          PixelPoint{0, watchedRadius - 1}, PixelPoint{0, -(watchedRadius - 1)}}) {
      const DWORD pixel = capture.at(at.x + offset.x, at.y + offset.y);
      if (red) {
        EXPECT_TRUE(isRed(pixel)) << std::hex << pixel << " at offset " << offset.x << ", " << offset.y;
      } else if (Rows[k].time == FixtureRow::Gone) {
        EXPECT_EQ(pixel, grey) << std::hex << pixel;
      } else if (offset == PixelPoint{0, 0}) {
        EXPECT_FALSE(isRed(pixel));
        EXPECT_NE(pixel, back) << "an ordinary row has its small dot";
      }
    }
  }
  // Every red pixel belongs to the dot of a watched row that stays.
  int redPixels = 0;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      if (!isRed(capture.at(x, y))) continue;
      ++redPixels;
      bool onAWatchedDot = false;
      for (std::size_t k = 0; k < std::size(Rows); ++k) {
        if (!Rows[k].watched || Rows[k].time == FixtureRow::Gone) continue;
        const int dx = x - expected[k].x, dy = y - expected[k].y;
        if (dx * dx + dy * dy <= (watchedRadius + 1) * (watchedRadius + 1)) onAWatchedDot = true;
      }
      EXPECT_TRUE(onAWatchedDot) << "red at " << x << ", " << y;
    }
  }
  EXPECT_GT(redPixels, 2 * 3 * watchedRadius * watchedRadius);
}

// After an area, each point's square where the projection puts it, filled or (the point that failed)
// in the failed colour, and the scale made to hold the whole area though no row lies far out.
TEST_F(RadarWindow, AnAreasSquaresFilledOrMarkedAndAllInView) {
  // No rows: the squares alone set the scale.
  for (const char* latitude : {"10", "10.02", "9.98"}) writeReply(latitude, "");
  writeReply("routes", "10/20.02 drop\n");
  openAndShow();
  setControlText(LatitudeEdit, "10");
  setControlText(LongitudeEdit, "20");
  ASSERT_TRUE(runAreaScan(3));
  ASSERT_NE(lastAreaRun(), nullptr);
  const std::vector<CoveredSquare> squares = lastAreaRun()->coverage();
  const Capture capture = captureRadar();
  ASSERT_FALSE(capture.pixels.empty());
  const int dpi = screenDpiForTest();
  const GeoPoint centre{10, 20};
  const int outerRadius = std::min(capture.width, capture.height) / 2 - scaleForDpi(24, dpi);
  const double pixelsPerMetre = outerRadius / outerRingMetres(coveredExtentMetres(squares, centre));
  const std::vector<SquareOnRadar> shown =
      squaresOnRadar(squares, centre, {capture.width / 2, capture.height / 2}, pixelsPerMetre);
  ASSERT_EQ(shown.size(), 9u);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const SquareOnRadar& square = shown[k];
    EXPECT_GE(square.left, 0);
    EXPECT_GE(square.top, 0);
    EXPECT_LE(square.right, capture.width);
    EXPECT_LE(square.bottom, capture.height);
    // Most of the inside is the square's fill (rings and their labels, the cross, the line of an empty
    // radar and a failed square's cross take some; a square left unfilled has none).
    const DWORD fill = asPixel(k == 4 ? FailedSquareFill : AnsweredSquareFill);
    int inside = 0;
    int filled = 0;
    for (int y = square.top + 2; y < square.bottom - 1; ++y) {
      for (int x = square.left + 2; x < square.right - 1; ++x) {
        ++inside;
        if (capture.at(x, y) == fill) ++filled;
      }
    }
    EXPECT_GT(filled * 10, inside * 6) << "square " << k << ": " << filled << " of " << inside;
  }
  writeReply("routes", "");
}

// The reply of `count` rows spread over the band of latitude `latitude` ± 0.01 and longitudes 19.97 to
// 20.03 (so that a point's rows also lie in its neighbours' squares), one of them watched when asked.
std::string bandReply(double latitude, int count, bool oneWatched) {
  const std::int64_t later = static_cast<std::int64_t>(std::time(nullptr)) + Ahead;
  std::string reply = R"({"records":[)";
  for (int k = 0; k < count; ++k) {
    if (k > 0) reply += ",";
    const double north = -0.0095 + 0.019 * ((k * 37) % count) / count;
    const double east = -0.029 + 0.058 * k / count;
    const char* id = oneWatched && k == count / 2 ? "16" : "1";
    reply += R"({"expiration_time":)" + std::to_string(later) + R"(,"pokemonId":")" + id + R"(","latitude":)" +
             coordinate(latitude + north) + R"(,"longitude":)" + coordinate(20 + east) + R"(,"uid":"u"})";
  }
  return reply + "]}";
}

// While an area fills, each point's dots and the squares whose state changed are drawn over the
// picture already there, not the whole picture again; what it shows then is, pixel for pixel, the
// picture drawn whole.
TEST_F(RadarWindow, AnAreaDrawnPointByPointIsThePictureDrawnWhole) {
  writeReply("10", bandReply(10, 300, false));
  writeReply("10.02", bandReply(10.02, 200, false));
  writeReply("9.98", bandReply(9.98, 200, true));  // a watched row: that point draws the picture whole
  writeReply("routes", "10/20.02 drop\n");
  openAndShow();
  setControlText(LatitudeEdit, "10");
  setControlText(LongitudeEdit, "20");
  const int wholeBefore = radarPicturesDrawnWhole();
  ASSERT_TRUE(runAreaScan(3));
  ASSERT_EQ(rowCount(ResultList), 700);
  const Capture pointByPoint = captureRadar();
  ASSERT_FALSE(pointByPoint.pixels.empty());
  // The empty area, its first rows, the watched row: the other points and the end drew in part.
  EXPECT_LE(radarPicturesDrawnWhole() - wholeBefore, 4);
  SendMessageW(radarWindow(), WM_SYSCOLORCHANGE, 0, 0);  // drawn whole again
  const Capture whole = captureRadar();
  ASSERT_EQ(whole.width, pointByPoint.width);
  ASSERT_EQ(whole.height, pointByPoint.height);
  int differing = 0;
  for (int y = 0; y < whole.height; ++y) {
    for (int x = 0; x < whole.width; ++x) {
      if (whole.at(x, y) == pointByPoint.at(x, y)) continue;
      if (++differing <= 5)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << pointByPoint.at(x, y)
                      << " drawn point by point, " << whole.at(x, y) << " drawn whole";
    }
  }
  EXPECT_EQ(differing, 0);
  writeReply("routes", "");
}

TEST_F(RadarWindow, AClickOnADotSelectsItsRowAndTheSelectionMarksTheDot) {
  scanFixture();
  openAndShow();
  const int dpi = screenDpiForTest();
  Capture capture = captureRadar();
  const std::vector<PixelPoint> expected = expectedPixels(capture, dpi);
  const DWORD highlight = asPixel(GetSysColor(COLOR_HIGHLIGHT));
  const auto markedAround = [&](const Capture& shot, PixelPoint at) {
    const int reach = scaleForDpi(8, dpi) + scaleForDpi(2, dpi);
    int marked = 0;
    for (int y = at.y - reach; y <= at.y + reach; ++y) {
      for (int x = at.x - reach; x <= at.x + reach; ++x) marked += shot.at(x, y) == highlight ? 1 : 0;
    }
    return marked;
  };
  EXPECT_EQ(selectedRow(ResultList), -1);
  for (std::size_t k : {std::size_t{3}, std::size_t{1}}) {
    SCOPED_TRACE(testing::Message() << "row " << k);
    EXPECT_EQ(radarRowAt({expected[k].x, expected[k].y}), static_cast<int>(k));
    click(expected[k], WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(selectedRow(ResultList), static_cast<int>(k));
    capture = captureRadar();
    EXPECT_GT(markedAround(capture, expected[k]), 4 * dpi / 96);
    for (std::size_t other = 0; other < std::size(Rows); ++other) {
      if (other == k) continue;
      EXPECT_EQ(markedAround(capture, expected[other]), 0) << "row " << other;
    }
  }
  // A click beside every dot changes nothing.
  click({2, 2}, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(selectedRow(ResultList), 1);
  // A row selected in the list marks its dot.
  selectRow(ResultList, 0);
  capture = captureRadar();
  EXPECT_GT(markedAround(capture, expected[0]), 4 * dpi / 96);
  EXPECT_EQ(markedAround(capture, expected[1]), 0);
}

TEST_F(RadarWindow, ADoubleClickOnADotDoesWhatTheListsDoubleClickDoes) {
  scanFixture();
  openAndShow();
  const std::vector<PixelPoint> expected = expectedPixels(captureRadar(), screenDpiForTest());
  click(expected[1], WM_LBUTTONDBLCLK, WM_LBUTTONUP);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(selectedRow(ResultList), 1);
  // The list's double click on the same row shows the same box.
  onResultDoubleClicked();
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, messages_[1].text);
  EXPECT_NE(messages_[0].text.find(cellText(ResultList, 1, 1)), std::string::npos);
  // Not on a dot: nothing.
  click({2, 2}, WM_LBUTTONDBLCLK, WM_LBUTTONUP);
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(RadarWindow, ThePictureFollowsASort) {
  scanFixture();
  openAndShow();
  const std::vector<PixelPoint> expected = expectedPixels(captureRadar(), screenDpiForTest());
  // By name, then by ID: the rows move, and each dot still names its own row.
  for (int column : {1, 0}) {
    onResultHeaderClicked(column);
    for (std::size_t k = 0; k < std::size(Rows); ++k) {
      const int row = radarRowAt({expected[k].x, expected[k].y});
      ASSERT_GE(row, 0);
      EXPECT_EQ(cellText(ResultList, row, 0), Rows[k].id);
      EXPECT_EQ(cellText(ResultList, row, 2), coordinate(Centre.latitude + Rows[k].north));
    }
  }
}

TEST_F(RadarWindow, TipsSayNameDistanceDirectionAndTimeLeft) {
  scanFixture();
  openAndShow();
  const std::vector<PixelPoint> expected = expectedPixels(captureRadar(), screenDpiForTest());
  const std::string texts[] = {"还剩 2小时30分", "还剩 2小时30分", "", "还剩 2小时30分", "已消失"};
  for (std::size_t k = 0; k < std::size(Rows); ++k) {
    SCOPED_TRACE(testing::Message() << "row " << k);
    std::string tip = Rows[k].name;
    tip += " · " + metresAndWord(Rows[k]);
    if (!texts[k].empty()) tip += " · " + texts[k];
    EXPECT_EQ(gbkToUtf8(radarTipAt({expected[k].x, expected[k].y})), gbkToUtf8(tip));
    // The list's info tip of the same row: time left first, then where it is.
    const std::string info = texts[k].empty() ? metresAndWord(Rows[k]) : texts[k] + " · " + metresAndWord(Rows[k]);
    EXPECT_EQ(gbkToUtf8(infoTip(static_cast<int>(k))), gbkToUtf8(info));
  }
  EXPECT_EQ(radarTipAt({2, 2}), "");
  // The words themselves, for one row: 霜角獾 is 517 m from the centre, bearing 31°.
  EXPECT_EQ(gbkToUtf8(infoTip(0)), gbkToUtf8("还剩 2小时30分 · 距中心 517 米 东北"));
  EXPECT_NE(SendMessageW(controlWindow(ResultList), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_INFOTIP, 0);
}

TEST_F(RadarWindow, AnEmptyScanShowsTheRingsAndSaysSo) {
  scanFixture();
  openAndShow();
  writeReply("37.5", R"({"records":[]})");
  scan("37.5", CentreLongitude);
  ASSERT_EQ(rowCount(ResultList), 0);
  const Capture capture = captureRadar();
  const DWORD back = asPixel(GetSysColor(COLOR_WINDOW));
  const int dpi = screenDpiForTest();
  int red = 0, ink = 0, inkBelowCross = 0;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const DWORD pixel = capture.at(x, y);
      red += isRed(pixel) ? 1 : 0;
      ink += pixel != back ? 1 : 0;
      if (y > capture.height / 2 + scaleForDpi(10, dpi) && y < capture.height / 2 + scaleForDpi(40, dpi) &&
          std::abs(x - capture.width / 2) < scaleForDpi(40, dpi) && pixel != back) {
        ++inkBelowCross;
      }
    }
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(ink, 0) << "the rings and the cross";
  EXPECT_GT(inkBelowCross, 10) << "附近没有精灵 below the cross";
  EXPECT_EQ(radarRowAt({capture.width / 2, capture.height / 2}), -1);
}

TEST_F(RadarWindow, AChangeOfDpiLaysThePictureOutAgain) {
  scanFixture();
  openAndShow();
  const int dpi = screenDpiForTest();
  const int newDpi = dpi * 2;
  RECT outer{};
  GetWindowRect(radarWindow(), &outer);
  // Twice the size, from the screen's corner, so that the picture's middle stays on the screen.
  RECT suggested{0, 0, 2 * (outer.right - outer.left), 2 * (outer.bottom - outer.top)};
  SendMessageW(radarWindow(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&suggested));
  const Capture capture = captureRadar();
  GetWindowRect(radarWindow(), &outer);
  EXPECT_EQ(outer.right - outer.left, suggested.right - suggested.left);
  // The dots are drawn at the new DPI: a watched dot's red reaches its larger radius.
  const std::vector<PixelPoint> expected = expectedPixels(capture, newDpi);
  const int radius = scaleForDpi(5, newDpi);
  EXPECT_TRUE(isRed(capture.at(expected[0].x + radius - 1, expected[0].y)));
  EXPECT_TRUE(isRed(capture.at(expected[0].x, expected[0].y)));
}

// The outer ring's label, above the ring's top right of the north line, reads at WCAG's 4.5:1 or better
// against the window colour behind it: its strokes' pixels are that far from the background.
TEST_F(RadarWindow, TheRingLabelReadsAtFourAndAHalfToOne) {
  scanFixture();
  openAndShow();
  const Capture capture = captureRadar();
  ASSERT_FALSE(capture.pixels.empty());
  const int dpi = screenDpiForTest();
  const int outerRadius = std::min(capture.width, capture.height) / 2 - scaleForDpi(24, dpi);
  const int gap = scaleForDpi(3, dpi);
  const PixelPoint centre{capture.width / 2, capture.height / 2};
  const DWORD back = asPixel(GetSysColor(COLOR_WINDOW));
  const auto colourOf = [](DWORD pixel) {
    return static_cast<Colour>(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
  };
  double strongest = 1;
  int legible = 0;
  for (int y = centre.y - outerRadius - gap - scaleForDpi(24, dpi); y < centre.y - outerRadius - gap; ++y) {
    for (int x = centre.x + gap; x < centre.x + gap + scaleForDpi(60, dpi); ++x) {
      const double contrast = contrastRatio(colourOf(capture.at(x, y)), colourOf(back));
      strongest = std::max(strongest, contrast);
      legible += contrast >= LeastTextContrast ? 1 : 0;
    }
  }
  EXPECT_GE(strongest, LeastTextContrast) << "the system's grey is " << std::hex << GetSysColor(COLOR_GRAYTEXT);
  EXPECT_GT(legible, 10) << "the strokes of \"1 公里\"";
}

// Counts the messages that read a row out of the result list (its cells' texts or its item) while it
// lives: the radar takes the one reading that a change of the rows hands on, and reads nothing itself.
class RowReadCounter {
 public:
  explicit RowReadCounter(HWND list) : list_(list) {
    Count = 0;
    Previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&counting)));
  }
  ~RowReadCounter() { SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous)); }
  RowReadCounter(const RowReadCounter&) = delete;
  RowReadCounter& operator=(const RowReadCounter&) = delete;
  int count() const { return Count; }

 private:
  static LRESULT CALLBACK counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LVM_GETITEMTEXTW || message == LVM_GETITEMTEXTA || message == LVM_GETITEMW ||
        message == LVM_GETITEMA) {
      ++Count;
    }
    return CallWindowProcW(Previous, window, message, wParam, lParam);
  }
  static inline int Count = 0;
  static inline WNDPROC Previous = nullptr;
  HWND list_;
};

TEST_F(RadarWindow, ItReadsNoRowOutOfTheListNeitherOnAScanNorWhenItOpens) {
  scanFixture();
  openAndShow();
  HWND list = controlWindow(ResultList);
  int withRadar = -1, withoutRadar = -1, opening = -1;
  {
    const RowReadCounter reads(list);
    scan(CentreLatitude, CentreLongitude);
    UpdateWindow(radarWindow());
    withRadar = reads.count();
  }
  const std::vector<PixelPoint> expected = expectedPixels(captureRadar(), screenDpiForTest());
  EXPECT_EQ(radarRowAt({expected[1].x, expected[1].y}), 1) << "the picture shows the new scan's rows";
  closeRadar();
  {
    const RowReadCounter reads(list);
    scan(CentreLatitude, CentreLongitude);
    withoutRadar = reads.count();
  }
  {
    const RowReadCounter reads(list);
    openRadar();
    UpdateWindow(radarWindow());
    opening = reads.count();
  }
  // A sort reads the rows once, for everyone: with the radar open no more than with it closed.
  int sortWithRadar = -1, sortWithoutRadar = -1;
  {
    const RowReadCounter reads(list);
    onResultHeaderClicked(1);
    sortWithRadar = reads.count();
  }
  closeRadar();
  {
    const RowReadCounter reads(list);
    onResultHeaderClicked(1);
    sortWithoutRadar = reads.count();
  }
  openRadar();
  EXPECT_EQ(withRadar, withoutRadar) << "a scan reads no more with the radar open";
  EXPECT_EQ(withRadar, 0);
  EXPECT_EQ(opening, 0);
  EXPECT_EQ(sortWithRadar, sortWithoutRadar);
  EXPECT_GE(sortWithoutRadar, static_cast<int>(std::size(Rows)) * 5) << "the counter sees the sort's one reading";
  EXPECT_EQ(gbkToUtf8(radarTipAt({expected[0].x, expected[0].y})).rfind(gbkToUtf8(Rows[0].name), 0), 0u)
      << "opened with the rows of the last scan";
}

// The item of the radar's command in `menu`, or 0.
UINT radarItemIn(HMENU menu, bool& checked) {
  for (int index = 0; index < GetMenuItemCount(menu); ++index) {
    wchar_t text[64] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
    item.dwTypeData = text;
    item.cch = 64;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &item)) continue;
    if (fromWide(text) != "雷达窗口\tF2") continue;
    checked = (item.fState & MFS_CHECKED) != 0;
    return item.wID;
  }
  return 0;
}

TEST_F(RadarWindow, TheSystemMenuOpensAndClosesItAndShowsWhetherItIsOpen) {
  HMENU menu = GetSystemMenu(window_, FALSE);
  ASSERT_NE(menu, nullptr);
  bool checked = true;
  SendMessageW(window_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  const UINT id = radarItemIn(menu, checked);
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(checked);
  SendMessageW(window_, WM_SYSCOMMAND, id, 0);
  EXPECT_TRUE(radarOpen());
  SendMessageW(window_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  radarItemIn(menu, checked);
  EXPECT_TRUE(checked);
  SendMessageW(window_, WM_SYSCOMMAND, id, 0);
  EXPECT_FALSE(radarOpen());
}

TEST_F(RadarWindow, TheListsContextMenuOffersIt) {
  bool found = false;
  for (const MenuItemView& item : menuOf(MenuPlace::ResultList)) {
    if (item.text != "雷达窗口\tF2") continue;
    found = true;
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.checked);
    EXPECT_TRUE(runCommandWithId(item.id));
    EXPECT_TRUE(radarOpen());
  }
  EXPECT_TRUE(found);
  for (const MenuItemView& item : menuOf(MenuPlace::ResultList)) {
    if (item.text != "雷达窗口\tF2") continue;
    EXPECT_TRUE(item.checked);
  }
}

}  // namespace
