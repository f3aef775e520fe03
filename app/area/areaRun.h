// AreaRun: one area scan's points and how far it has come, apart from any window. The window code
// (app/area/areaScan_win32.cpp) asks it which point is next, tells it how each point went, and reads
// from it the status line's counts and the squares the radar shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/area/areaGrid.h"
#include "app/results/coveredSquares.h"

class AreaRun {
 public:
  // The points in the order they are asked for (areaGrid), each covering a square of `step` degrees.
  AreaRun(std::vector<AreaPoint> points, double step);

  const std::vector<AreaPoint>& points() const { return points_; }
  int total() const { return static_cast<int>(points_.size()); }

  // The point to ask next, or nothing when every point has finished or the run was stopped.
  std::optional<std::size_t> nextPoint() const;

  void pointAnswered(std::size_t point);
  // `why` is the text that says why (the scan's failure text).
  void pointFailed(std::size_t point, std::string why);

  // No further point is asked; a request in flight finishes and is counted.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // Stopped before every point had finished.
  bool stoppedEarly() const { return stopped_ && answered_ + failed_ < total(); }

  int answered() const { return answered_; }
  int failed() const { return failed_; }

  struct Failure {
    std::size_t point;
    std::string why;
  };
  const std::vector<Failure>& failures() const { return failures_; }

  // The squares of the points, each in the state of its point.
  std::vector<CoveredSquare> coverage() const;

 private:
  std::vector<AreaPoint> points_;
  std::vector<CoveredSquare::State> states_;
  std::vector<Failure> failures_;
  double step_;
  std::size_t next_ = 0;
  int answered_ = 0;
  int failed_ = 0;
  bool stopped_ = false;
};
