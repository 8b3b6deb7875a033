// Curves through control points, sampled once, evaluated and projected onto by percent of their length.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace tessarel {

/// A place on a spline. `percent` runs from 0.0 at point 0 to 1.0 at the end, by length along the curve; on a closed
/// spline 1.0 is point 0 again. `forward` is the unit tangent, `up` the unit normal (the spline's up direction made
/// square to the tangent) and `right` = forward x up.
struct SplineSample {
  glm::vec3 position{0};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 up{0, 1, 0};
  glm::vec3 right{1, 0, 0};
  double percent = 0;
};

/// An open or closed curve through its control points: straight between them (linear) or a smooth curve through
/// them (centripetal Catmull-Rom, which never overshoots into loops). It is sampled when the points change:
/// `sampleRate` samples per stretch between two points, so every control point is a sample. Evaluation and
/// projection read the samples and the straight pieces between them.
///
/// Any points are accepted: none gives one sample at the origin, one point a spline that is that point, and points
/// that repeat give stretches of no length.
class Spline {
 public:
  void Set(std::vector<glm::vec3> points, bool closed, bool linear, int sampleRate, glm::vec3 up = {0, 1, 0});

  const std::vector<glm::vec3>& points() const { return points_; }
  std::size_t PointCount() const { return points_.size(); }
  bool closed() const { return closed_; }
  int sampleRate() const { return sampleRate_; }
  double Length() const { return length_; }
  const std::vector<SplineSample>& Samples() const { return samples_; }

  /// The percent of control point i (0 when there is none).
  double PointPercent(std::size_t i) const;
  /// The place at a percent (clamped to 0..1).
  SplineSample Evaluate(double percent) const;
  /// The nearest place to `point` between two percents (inclusive, in either order). Of equally near places, the
  /// one with the lower percent wins, so point 0 of a closed spline projects to 0.0, not 1.0.
  SplineSample Project(glm::vec3 point, double from = 0, double to = 1) const;

 private:
  void Sample();
  glm::vec3 Between(std::size_t i, double t) const;

  std::vector<glm::vec3> points_;
  bool closed_ = false;
  bool linear_ = false;
  int sampleRate_ = 10;
  glm::vec3 up_{0, 1, 0};
  std::vector<SplineSample> samples_;
  std::vector<std::size_t> pointSamples_;  // the sample index of each control point
  double length_ = 0;
};

}  // namespace tessarel
