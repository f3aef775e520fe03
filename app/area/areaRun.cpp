// The area's progress: the points in order, each waiting, answered or failed.
#include "app/area/areaRun.h"

// Keeps the progress of one area: nextPoint names a point without advancing, and the run moves on
// once pointAnswered or pointFailed reports it. states_ takes its size from the member points_, as
// the parameter is already moved from, so points_ must stay declared before states_.
AreaRun::AreaRun(std::vector<AreaPoint> points, double step)
    : points_(std::move(points)), states_(points_.size(), CoveredSquare::State::Waiting), step_(step) {}

std::optional<std::size_t> AreaRun::nextPoint() const {
  if (stopped_ || next_ >= points_.size()) return std::nullopt;
  return next_;
}

void AreaRun::pointAnswered(std::size_t point) {
  // A point counts once: a repeated report or an index out of range changes nothing, so answered_
  // + failed_ never exceeds total().
  if (point >= points_.size() || states_[point] != CoveredSquare::State::Waiting) return;
  states_[point] = CoveredSquare::State::Answered;
  ++answered_;
  if (point >= next_) next_ = point + 1;
}

void AreaRun::pointFailed(std::size_t point, std::string why) {
  if (point >= points_.size() || states_[point] != CoveredSquare::State::Waiting) return;
  states_[point] = CoveredSquare::State::Failed;
  ++failed_;
  failures_.push_back({point, std::move(why)});
  if (point >= next_) next_ = point + 1;
}

std::vector<CoveredSquare> AreaRun::coverage() const {
  std::vector<CoveredSquare> squares;
  squares.reserve(points_.size());
  // Half a step reaches midway to the next point, so neighbouring squares meet.
  for (std::size_t k = 0; k < points_.size(); ++k) squares.push_back({points_[k].at, step_ / 2, states_[k]});
  return squares;
}
