// The radar layout: scale from the farthest row, rings, dots, and the labels in order of importance.
#include "app/radar/radarPicture.h"

#include <algorithm>
#include <cmath>

#include "app/radar/distanceText.h"
#include "app/radar/radarTexts.h"
#include "app/ui/dpiScale.h"

namespace {

bool finitePlace(GeoPoint point) {
  return std::isfinite(point.latitude) && std::isfinite(point.longitude) && std::fabs(point.latitude) <= 90 &&
         std::fabs(point.longitude) <= 360;
}

LabelBox boxAt(int left, int top, TextSize size) { return {left, top, left + size.width, top + size.height}; }

LabelBox grown(const LabelBox& box, int by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

// Whether `box`, which lies right of the north line and above the centre, lies wholly within `radius`
// of the centre: its upper right corner is its farthest pixel.
bool withinRadius(const LabelBox& box, PixelPoint centre, int radius) {
  const long long dx = box.right - centre.x;
  const long long dy = centre.y - box.top;
  return radius > 0 && dx * dx + dy * dy <= 1LL * radius * radius;
}

// Each ring's label goes just above the ring's top, right of the north line, in the band between the
// ring and the one outside it (`gap` pixels clear of that ring's line), and keeps `gap` pixels of room
// from every label placed before it. The first that has no room there (the rings inside lie closer
// together than a line of text is high) ends the labels: the rings within it go unlabelled, rather than
// labelled across a line or in turns on either side, which reads as a pile of numbers.
void placeRingLabels(RadarPicture& picture, const MeasureText& measure, int gap, const LabelBox& bounds,
                     std::vector<LabelBox>& taken) {
  for (std::size_t k = 0; k < picture.rings.size(); ++k) {
    RadarPicture::Ring& ring = picture.rings[k];
    const TextSize size = measure(ring.label);
    const LabelBox box = boxAt(picture.centre.x + gap, picture.centre.y - ring.radius - gap - size.height, size);
    if (!boxInside(box, bounds)) return;
    if (k > 0 && !withinRadius(box, picture.centre, picture.rings[k - 1].radius - gap)) return;
    const std::optional<LabelBox> roomy = placeLabels({{{grown(box, gap)}}}, grown(bounds, gap), taken).front();
    if (!roomy) return;
    ring.labelBox = box;
    taken.push_back(box);
  }
}

}  // namespace

LabelBox dotBox(PixelPoint at, int radius) {
  return {at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1};
}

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
  const Projection projection(centre);
  std::vector<PlaneOffset> offsets;
  offsets.reserve(rows.size());
  PlaneOffset farthestOffset;
  double farthestSquared = 0;
  for (const RadarRow& row : rows) {
    const bool placed = finitePlace(row.position);
    offsets.push_back(placed ? projection.offsetOf(row.position) : PlaneOffset{});
    const PlaneOffset& offset = offsets.back();
    const double squared = offset.east * offset.east + offset.north * offset.north;
    if (placed && squared > farthestSquared) {
      farthestSquared = squared;
      farthestOffset = offset;
    }
  }
  picture.farthestOffset = farthestOffset;
  picture.leastReachMetres = std::isfinite(atLeastMetres) ? std::max(atLeastMetres, 0.0) : 0.0;
  const double farthest = std::max(offsetLength(farthestOffset), picture.leastReachMetres);
  picture.ringGap = scaleForDpi(RingGapAt96, dpi);
  const std::vector<double> ringMetres = chooseRings(farthest, picture.outerRadius, picture.ringGap);
  picture.pixelsPerMetre = picture.outerRadius / ringMetres.front();
  for (double metres : ringMetres) {
    picture.rings.push_back(
        {metres, static_cast<int>(std::lround(metres * picture.pixelsPerMetre)), distanceText(metres), std::nullopt});
  }

  // The dots: the ordinary rows first, so that the watched ones are drawn over them.
  picture.dots.reserve(rows.size());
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
  picture.scaleText = distanceText(picture.scale.metres);
  const LabelBox bounds{0, 0, picture.width, picture.height};
  std::vector<LabelBox> taken;
  const auto place = [&](const LabelRequest& request) {
    std::optional<LabelBox> placed = placeLabels({request}, bounds, taken).front();
    if (placed) taken.push_back(*placed);
    return placed;
  };

  const TextSize scaleSize = measure(picture.scaleText);
  picture.scaleBox = place({{boxAt(inset, picture.scaleStart.y - gap - scaleSize.height, scaleSize)}});
  placeRingLabels(picture, measure, gap, bounds, taken);
  const bool empty = picture.dots.empty();
  if (empty) {
    const TextSize size = measure(NoCreaturesNearText);
    picture.emptyBox =
        place({{boxAt(picture.centre.x - size.width / 2, picture.centre.y + picture.crossArm + gap, size)}});
  }

  // The scale's and the rings' labels may lie over a dot; the names may not.
  std::vector<std::size_t> named;
  for (std::size_t index = 0; index < picture.dots.size(); ++index) {
    if (picture.dots[index].watched && !picture.dots[index].name.empty()) named.push_back(index);
  }
  std::stable_partition(named.begin(), named.end(), [&](std::size_t index) { return picture.dots[index].selected; });
  if (named.size() > MostNamesTried) named.resize(MostNamesTried);
  if (named.empty()) return picture;
  const int arm = picture.crossArm;
  std::vector<LabelBox> obstacles = taken;
  obstacles.push_back(
      {picture.centre.x - arm, picture.centre.y - arm, picture.centre.x + arm + 1, picture.centre.y + arm + 1});
  for (const RadarPicture::Dot& dot : picture.dots) obstacles.push_back(dotBox(dot.at, dot.radius));
  std::vector<LabelRequest> nameRequests;
  for (std::size_t index : named) {
    const RadarPicture::Dot& dot = picture.dots[index];
    const TextSize size = measure(dot.name);
    nameRequests.push_back({placesAroundDot(dot.at.x, dot.at.y, dot.radius, size.width, size.height, gap)});
  }
  const std::vector<std::optional<LabelBox>> namePlaces = placeLabels(nameRequests, bounds, obstacles);
  for (std::size_t name = 0; name < named.size(); ++name) picture.dots[named[name]].nameBox = namePlaces[name];
  return picture;
}

bool addRadarDots(RadarPicture& picture, const std::vector<RadarRow>& rows, std::size_t from, GeoPoint centre, int dpi,
                  std::vector<RadarPicture::Dot>& added) {
  added.clear();
  if (picture.dots.empty() || from > rows.size()) return false;
  const Projection projection(centre);
  PlaneOffset farthestOffset = picture.farthestOffset;
  const auto squaredOf = [](PlaneOffset offset) { return offset.east * offset.east + offset.north * offset.north; };
  double farthestSquared = squaredOf(farthestOffset);
  bool newName = false;
  for (std::size_t index = from; index < rows.size(); ++index) {
    const RadarRow& row = rows[index];
    if (row.selected) return false;
    if (!finitePlace(row.position)) continue;
    const PlaneOffset offset = projection.offsetOf(row.position);
    if (const double squared = squaredOf(offset); squared > farthestSquared) {
      farthestSquared = squared;
      farthestOffset = offset;
    }
    RadarPicture::Dot dot;
    dot.row = row.row;
    dot.at = pixelOf(offset, picture.centre, picture.pixelsPerMetre);
    dot.radius = scaleForDpi(row.watched ? WatchedDotRadiusAt96 : OrdinaryDotRadiusAt96, dpi);
    dot.watched = row.watched;
    dot.gone = row.gone;
    if (row.watched) dot.name = row.name;
    newName = newName || !dot.name.empty();
    added.push_back(std::move(dot));
  }
  const auto refuse = [&] {
    added.clear();
    return false;
  };
  if (farthestSquared != squaredOf(picture.farthestOffset)) {
    const double reach = std::max(offsetLength(farthestOffset), picture.leastReachMetres);
    const std::vector<double> ringMetres = chooseRings(reach, picture.outerRadius, picture.ringGap);
    const bool sameRings =
        std::equal(ringMetres.begin(), ringMetres.end(), picture.rings.begin(), picture.rings.end(),
                   [](double metres, const RadarPicture::Ring& ring) { return metres == ring.metres; });
    if (!sameRings) return refuse();
  }
  // The watched dots come last; of their names only so many are tried, the first ones: a new name
  // would be tried only while fewer are (and is then laid out with all of them).
  const auto firstWatched =
      std::find_if(picture.dots.begin(), picture.dots.end(), [](const RadarPicture::Dot& dot) { return dot.watched; });
  if (newName) {
    const auto named =
        std::count_if(firstWatched, picture.dots.end(), [](const RadarPicture::Dot& dot) { return !dot.name.empty(); });
    if (static_cast<std::size_t>(named) < MostNamesTried) return refuse();
  }
  // A name placed clear of every dot stays where it is as long as no new dot lies under it (each name
  // takes the first of its places that is clear).
  if (!added.empty()) {
    LabelBox reach = dotBox(added.front().at, added.front().radius);
    for (const RadarPicture::Dot& dot : added) {
      const LabelBox box = dotBox(dot.at, dot.radius);
      reach = {std::min(reach.left, box.left), std::min(reach.top, box.top), std::max(reach.right, box.right),
               std::max(reach.bottom, box.bottom)};
    }
    for (auto dot = firstWatched; dot != picture.dots.end(); ++dot) {
      if (!dot->nameBox || !boxesOverlap(*dot->nameBox, reach)) continue;
      for (const RadarPicture::Dot& fresh : added) {
        if (boxesOverlap(*dot->nameBox, dotBox(fresh.at, fresh.radius))) return refuse();
      }
    }
  }
  // The ordinary dots before the watched ones, each kind in the order of its rows.
  const auto firstNewWatched =
      std::stable_partition(added.begin(), added.end(), [](const RadarPicture::Dot& dot) { return !dot.watched; });
  const std::ptrdiff_t ordinary = firstNewWatched - added.begin();
  const std::ptrdiff_t at = firstWatched - picture.dots.begin();
  picture.dots.insert(picture.dots.begin() + at, added.begin(), firstNewWatched);
  picture.dots.insert(picture.dots.end(), added.begin() + ordinary, added.end());
  picture.farthestOffset = farthestOffset;
  return true;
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
