// The radar layout: scale from the farthest row, rings, dots, and the labels in order of importance.
#include "app/radar/radarPicture.h"

#include <algorithm>
#include <cmath>

#include "app/radar/radarTexts.h"
#include "app/ui/dpiScale.h"

namespace {

bool finitePlace(GeoPoint point) {
  return std::isfinite(point.latitude) && std::isfinite(point.longitude) && std::fabs(point.latitude) <= 90 &&
         std::fabs(point.longitude) <= 360;
}

LabelBox boxAt(int left, int top, TextSize size) { return {left, top, left + size.width, top + size.height}; }

LabelBox dotBox(PixelPoint at, int radius) {
  return {at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1};
}

}  // namespace

RadarPicture layOutRadar(const std::vector<RadarRow>& rows, GeoPoint centre, int width, int height, int dpi,
                         const MeasureText& measure, double atLeastMetres) {
  RadarPicture picture;
  picture.width = std::max(width, 0);
  picture.height = std::max(height, 0);
  picture.centre = {picture.width / 2, picture.height / 2};
  picture.crossArm = scaleForDpi(CrossArmAt96, dpi);
  picture.outerRadius =
      std::max(std::min(picture.width, picture.height) / 2 - scaleForDpi(RadarMarginAt96, dpi), scaleForDpi(8, dpi));
  picture.selectionRadius = scaleForDpi(SelectionRadiusAt96, dpi);
  const int gap = scaleForDpi(LabelGapAt96, dpi);

  // The scale: the outer ring, which holds the farthest row.
  std::vector<PlaneOffset> offsets;
  double farthest = std::isfinite(atLeastMetres) ? std::max(atLeastMetres, 0.0) : 0.0;
  for (const RadarRow& row : rows) {
    offsets.push_back(finitePlace(row.position) ? projectedOffset(centre, row.position) : PlaneOffset{});
    if (finitePlace(row.position)) farthest = std::max(farthest, offsetLength(offsets.back()));
  }
  const std::vector<double> ringMetres = chooseRings(farthest, picture.outerRadius, scaleForDpi(RingGapAt96, dpi));
  picture.pixelsPerMetre = picture.outerRadius / ringMetres.front();
  for (double metres : ringMetres) {
    picture.rings.push_back(
        {metres, static_cast<int>(std::lround(metres * picture.pixelsPerMetre)), ringLabel(metres), std::nullopt});
  }

  // The dots: the ordinary rows first, so that the watched ones are drawn over them.
  for (bool watched : {false, true}) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
      const RadarRow& row = rows[index];
      if (row.watched != watched || !finitePlace(row.position)) continue;
      RadarPicture::Dot dot;
      dot.row = row.row;
      dot.at = pixelOf(offsets[index], picture.centre, picture.pixelsPerMetre);
      dot.radius = scaleForDpi(watched ? WatchedDotRadiusAt96 : OrdinaryDotRadiusAt96, dpi);
      dot.watched = watched;
      dot.selected = row.selected;
      dot.gone = row.gone;
      if (watched) dot.name = row.name;
      picture.dots.push_back(std::move(dot));
    }
  }

  // The labels, most important first: the scale, the rings from the outermost in, the line of an empty
  // scan, then the names, the selected row's first.
  const int inset = scaleForDpi(ScaleInsetAt96, dpi);
  picture.scale = chooseScaleBar(picture.pixelsPerMetre, std::max(picture.width / 4, 1));
  picture.scaleStart = {inset, picture.height - inset};
  picture.scaleText = scaleLabel(picture.scale.metres);

  std::vector<LabelRequest> requests;
  const TextSize scaleSize = measure(picture.scaleText);
  requests.push_back({{boxAt(inset, picture.scaleStart.y - gap - scaleSize.height, scaleSize)}});
  for (const RadarPicture::Ring& ring : picture.rings) {
    const TextSize size = measure(ring.label);
    // Just above the ring's top, right of the north line; else left of it; else below the ring's bottom.
    const int above = picture.centre.y - ring.radius - gap - size.height;
    requests.push_back(
        {{boxAt(picture.centre.x + gap, above, size), boxAt(picture.centre.x - gap - size.width, above, size),
          boxAt(picture.centre.x + gap, picture.centre.y + ring.radius + gap, size)}});
  }
  const bool empty = picture.dots.empty();
  if (empty) {
    const TextSize size = measure(NoCreaturesNearText);
    requests.push_back({{boxAt(picture.centre.x - size.width / 2, picture.centre.y + picture.crossArm + gap, size)}});
  }
  std::vector<std::size_t> named;
  for (std::size_t index = 0; index < picture.dots.size(); ++index) {
    if (picture.dots[index].watched && !picture.dots[index].name.empty()) named.push_back(index);
  }
  std::stable_partition(named.begin(), named.end(), [&](std::size_t index) { return picture.dots[index].selected; });
  if (named.size() > MostNamesTried) named.resize(MostNamesTried);
  const int arm = picture.crossArm;
  std::vector<LabelBox> obstacles = {
      {picture.centre.x - arm, picture.centre.y - arm, picture.centre.x + arm + 1, picture.centre.y + arm + 1}};
  for (const RadarPicture::Dot& dot : picture.dots) obstacles.push_back(dotBox(dot.at, dot.radius));
  for (std::size_t index : named) {
    const RadarPicture::Dot& dot = picture.dots[index];
    const TextSize size = measure(dot.name);
    requests.push_back({placesAroundDot(dot.at.x, dot.at.y, dot.radius, size.width, size.height, gap)});
  }

  // The scale's and the rings' labels may lie over a dot; the names may not.
  const LabelBox bounds{0, 0, picture.width, picture.height};
  const std::size_t fixedCount = 1 + picture.rings.size() + (empty ? 1 : 0);
  const std::vector<LabelRequest> fixedRequests(requests.begin(), requests.begin() + fixedCount);
  const std::vector<std::optional<LabelBox>> fixedPlaces = placeLabels(fixedRequests, bounds);
  for (const std::optional<LabelBox>& place : fixedPlaces) {
    if (place) obstacles.push_back(*place);
  }
  const std::vector<LabelRequest> nameRequests(requests.begin() + fixedCount, requests.end());
  const std::vector<std::optional<LabelBox>> namePlaces = placeLabels(nameRequests, bounds, obstacles);

  picture.scaleBox = fixedPlaces[0];
  for (std::size_t ring = 0; ring < picture.rings.size(); ++ring) picture.rings[ring].labelBox = fixedPlaces[1 + ring];
  if (empty) picture.emptyBox = fixedPlaces[fixedCount - 1];
  for (std::size_t name = 0; name < named.size(); ++name) picture.dots[named[name]].nameBox = namePlaces[name];
  return picture;
}

int rowAtPixel(const RadarPicture& picture, PixelPoint point, int dpi) {
  const int slop = scaleForDpi(DotHitSlopAt96, dpi);
  for (auto dot = picture.dots.rbegin(); dot != picture.dots.rend(); ++dot) {
    const long long dx = point.x - dot->at.x;
    const long long dy = point.y - dot->at.y;
    const long long reach = dot->radius + slop;
    if (dx * dx + dy * dy <= reach * reach) return dot->row;
  }
  return -1;
}
