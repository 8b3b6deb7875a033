/*
 * Samples a curve through control points and answers questions by percent of its length. Set
 * stores the settings and runs Sample, which asks Between for places along each stretch, measures
 * them and gives each one a percent and a frame. Evaluate and Project then read the stored samples
 * and never return to the control points. Set has to run before either of them, as they need at
 * least one sample. Percents must not decrease along the samples, because Evaluate finds its place
 * by binary search.
 */
#include "engine/spline/spline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace tessarel {
namespace {

// Vectors of length 1e-6 or less count as having no direction and give the fallback, which avoids
// dividing by a length near zero.
glm::vec3 SafeNormalise(glm::vec3 v, glm::vec3 fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

/// Centripetal Catmull-Rom between p1 and p2 (t from 0 to 1), with p0 and p3 as neighbours.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  // The knot step is the square root of the distance, so points 4 apart are 2 apart in parameter.
  // The floor keeps neighbouring knots from coinciding when points repeat; otherwise the divisions
  // below would be by zero.
  auto knot = [](glm::vec3 a, glm::vec3 b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); };
  const float t0 = 0;
  const float t1 = t0 + knot(p0, p1);
  const float t2 = t1 + knot(p1, p2);
  const float t3 = t2 + knot(p2, p3);
  const float u = t1 + (t2 - t1) * t;
  // Repeated linear blends: three between neighbouring points, two between those results, then
  // one. At t = 0 the result is p1 and at t = 1 it is p2, so the curve passes through its control
  // points.
  const glm::vec3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
  const glm::vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
  const glm::vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
  const glm::vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
  const glm::vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
  return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

}  // namespace

void Spline::Set(std::vector<glm::vec3> points, bool closed, bool linear, int sampleRate, glm::vec3 up) {
  points_ = std::move(points);
  // A single point cannot be closed, so closed() may return false although true was passed in.
  closed_ = closed && points_.size() > 1;
  linear_ = linear;
  // Keeps at least one sample per stretch, which Sample divides by. sampleRate() returns this
  // clamped value.
  sampleRate_ = std::clamp(sampleRate, 1, 1000);
  up_ = SafeNormalise(up, {0, 1, 0});
  Sample();
}

// The place at fraction t of the stretch from point i to the next. It needs at least two points,
// which Sample ensures by having no stretches otherwise.
glm::vec3 Spline::Between(std::size_t i, double t) const {
  const std::size_t n = points_.size();
  auto at = [&](long k) {
    // Adding n before the second remainder handles negative indices: with 4 points, k = -1 becomes
    // 3. On an open spline, indices stop at the ends instead.
    if (closed_) return points_[static_cast<std::size_t>((k % long(n) + long(n)) % long(n))];
    return points_[static_cast<std::size_t>(std::clamp<long>(k, 0, long(n) - 1))];
  };
  const long k = static_cast<long>(i);
  if (linear_) return glm::mix(at(k), at(k + 1), static_cast<float>(t));
  glm::vec3 p0 = at(k - 1);
  glm::vec3 p3 = at(k + 2);
  // Open ends continue straight on, so the first and last stretches do not bend back.
  if (!closed_ && k == 0) p0 = 2.0f * at(0) - at(1);
  // Mirrors the point before the last through the last one: for final points at x = 3 and x = 5,
  // the made-up neighbour lies at x = 7.
  if (!closed_ && k + 2 >= long(n)) p3 = 2.0f * at(long(n) - 1) - at(long(n) - 2);
  return CatmullRom(p0, at(k), at(k + 1), p3, static_cast<float>(t));
}

void Spline::Sample() {
  samples_.clear();
  pointSamples_.clear();
  length_ = 0;
  if (points_.empty()) {
    // One default sample keeps samples_ from being empty, so Evaluate has something to return.
    samples_.push_back({});
    return;
  }
  const std::size_t n = points_.size();
  const std::size_t stretches = n < 2 ? 0 : (closed_ ? n : n - 1);
  std::vector<glm::vec3> places;
  // A stretch adds its start but not its end, which the next stretch or the final push supplies.
  // Three open points at rate 10 give 21 places, with the points at 0, 10 and 20; closed, they
  // give 31, the last repeating point 0.
  for (std::size_t i = 0; i < stretches; ++i) {
    pointSamples_.push_back(places.size());
    for (int s = 0; s < sampleRate_; ++s) places.push_back(Between(i, double(s) / sampleRate_));
  }
  if (!closed_) pointSamples_.push_back(places.size());
  places.push_back(closed_ ? points_.front() : points_.back());

  std::vector<double> along(places.size(), 0);
  for (std::size_t i = 1; i < places.size(); ++i) along[i] = along[i - 1] + glm::length(places[i] - places[i - 1]);
  length_ = along.back();
  samples_.resize(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    SplineSample& sample = samples_[i];
    sample.position = places[i];
    // Where the curve has no length, as when its points coincide, percents are spread evenly by
    // index instead of dividing by zero.
    sample.percent = length_ > 0 ? along[i] / length_ : (places.size() > 1 ? double(i) / double(places.size() - 1) : 0);
    const glm::vec3 before = i > 0 ? places[i] - places[i - 1] : glm::vec3(0);
    const glm::vec3 after = i + 1 < places.size() ? places[i + 1] - places[i] : glm::vec3(0);
    // Adds unit directions, so the two neighbouring pieces count equally whatever their lengths. A
    // right-angled corner gets the tangent halfway, at 45 degrees.
    glm::vec3 forward = SafeNormalise(before, glm::vec3(0)) + SafeNormalise(after, glm::vec3(0));
    // The first and last places of a closed spline are the same point, so both take the tangent
    // across the seam and their frames agree.
    if (closed_ && (i == 0 || i + 1 == places.size())) {
      forward = SafeNormalise(places[1] - places[0], glm::vec3(0)) +
                SafeNormalise(places.back() - places[places.size() - 2], glm::vec3(0));
    }
    // If the directions cancel, as where the path turns straight back, or repeated places leave
    // none, the previous tangent carries on.
    sample.forward = SafeNormalise(forward, i > 0 ? samples_[i - 1].forward : glm::vec3(0, 0, 1));
    // Removes the part of up that runs along the tangent, leaving the part square to it.
    sample.up = SafeNormalise(up_ - glm::dot(up_, sample.forward) * sample.forward, {0, 1, 0});
    sample.right = glm::cross(sample.forward, sample.up);
  }
  samples_.back().percent = 1.0;
}

double Spline::PointPercent(std::size_t i) const {
  if (i >= pointSamples_.size()) return 0;
  return samples_[pointSamples_[i]].percent;
}

SplineSample Spline::Evaluate(double percent) const {
  // NaN reads as 0, because clamping would let it through to the search.
  percent = std::clamp(std::isnan(percent) ? 0.0 : percent, 0.0, 1.0);
  const auto after = std::lower_bound(samples_.begin(), samples_.end(), percent,
                                      [](const SplineSample& s, double p) { return s.percent < p; });
  // Also guards the step back to the sample before.
  if (after == samples_.begin()) return samples_.front();
  if (after == samples_.end()) return samples_.back();
  const SplineSample& b = *after;
  const SplineSample& a = *(after - 1);
  const double span = b.percent - a.percent;
  // With samples at 0.5 and 1.0, percent 0.6 gives t = 0.2. The position is blended, while
  // forward, up and right are taken unchanged from the earlier sample.
  const float t = span > 0 ? static_cast<float>((percent - a.percent) / span) : 0.0f;
  SplineSample sample = a;
  sample.position = glm::mix(a.position, b.position, t);
  sample.percent = percent;
  return sample;
}

// Walks the straight pieces in rising percent, so its cost grows with the number of samples.
SplineSample Spline::Project(glm::vec3 point, double from, double to) const {
  if (from > to) std::swap(from, to);
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  SplineSample best = Evaluate(from);
  double bestDistance = glm::length(point - best.position);
  auto consider = [&](const SplineSample& candidate) {
    const double distance = glm::length(point - candidate.position);
    // The strict comparison, together with the rising order, is what lets the lower percent win a
    // tie.
    if (distance < bestDistance) best = candidate, bestDistance = distance;
  };
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    const SplineSample& a = samples_[i];
    const SplineSample& b = samples_[i + 1];
    if (b.percent < from || a.percent > to) continue;
    const glm::vec3 ab = b.position - a.position;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(point - a.position, ab) / lengthSquared, 0.0f, 1.0f) : 0;
    // The nearest place on the whole piece is found first and then held inside the range. On a
    // piece from 0.4 to 0.6, t = 0.75 gives 0.55, or 0.5 when `to` is 0.5.
    const double percent = std::clamp(a.percent + (b.percent - a.percent) * t, from, to);
    consider(Evaluate(percent));
  }
  consider(Evaluate(to));
  return best;
}

}  // namespace tessarel
