/*
 * Evaluates keyed curves by cubic Hermite interpolation. Evaluate deals with empty and single-key
 * curves first, then folds the time into the keyed range with Wrap, finds the segment with
 * SegmentAt and blends its two keys. All of this relies on keys_ being sorted by time, which the
 * constructor and AddKey maintain.
 */
#include "engine/motion/curve.h"

#include <algorithm>
#include <cmath>

namespace tessarel::motion {

Curve::Curve(std::vector<CurveKey> keys, WrapMode before, WrapMode after)
    : keys_(std::move(keys)), before_(before), after_(after) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

void Curve::AddKey(CurveKey key) {
  // upper_bound puts the new key after those with an equal time, matching the constructor's stable
  // sort, so the later one wins.
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float time, const CurveKey& k) { return time < k.time; });
  keys_.insert(at, key);
}

void Curve::SetWrap(WrapMode before, WrapMode after) {
  before_ = before;
  after_ = after;
}

float Curve::Wrap(float t) const {
  const float start = StartTime();
  const float length = EndTime() - start;
  const bool beyond = t > EndTime();
  if (!beyond && t >= start) return t;
  const WrapMode mode = beyond ? after_ : before_;
  if (mode == WrapMode::Clamp || !(length > 0)) return beyond ? EndTime() : start;
  const float offset = t - start;
  // floor rounds down for negative offsets too, so times before the start fold correctly: with
  // keys from 1 to 3, t = -0.5 gives offset -1.5 and returns 1.5.
  if (mode == WrapMode::Loop) return start + (offset - length * std::floor(offset / length));
  // One cycle is a pass forwards and a pass back: with keys from 0 to 2, t = 3 is 3 into the cycle
  // and mirrors to 1.
  const float cycle = offset - 2 * length * std::floor(offset / (2 * length));
  return start + (cycle <= length ? cycle : 2 * length - cycle);
}

std::size_t Curve::SegmentAt(float t) const {
  // The segment [keys_[i], keys_[i + 1]] holding t; a time on a key belongs to the segment that starts there.
  const auto after =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const CurveKey& k) { return time < k.time; });
  const auto index = static_cast<std::size_t>(after - keys_.begin());
  // Needs at least two keys, which Evaluate ensures; the clamp keeps both the segment's keys
  // inside the vector.
  return std::clamp<std::size_t>(index, 1, keys_.size() - 1) - 1;
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  if (std::isnan(t)) return keys_.back().value;
  t = Wrap(t);
  if (t >= EndTime()) return keys_.back().value;
  const CurveKey& a = keys_[SegmentAt(t)];
  const CurveKey& b = *(&a + 1);
  const float span = b.time - a.time;
  if (!(span > 0)) return b.value;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per second while s runs from 0 to 1, hence the factor span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace tessarel::motion
