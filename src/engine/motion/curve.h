// Keyed curves: authored shapes of one number over time, as used by animation clips and templates.
#pragma once

#include <vector>

#include "engine/scene/enum_names.h"

namespace tessarel::motion {

/// One key of a curve. Tangents are slopes (value per second) leaving the key to the left (in) and to the right (out).
/// An infinite tangent makes the segment on that side a step: it holds the left key's value until the right key.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// What a curve does outside its keys' time range.
enum class WrapMode {
  Clamp,     ///< holds the first or last key's value
  Loop,      ///< repeats the keyed range
  PingPong,  ///< repeats it forwards and backwards
};

/// A cubic Hermite curve through its keys. Keys are kept sorted by time; an empty curve is 0 everywhere and a curve
/// with one key is that key's value everywhere.
class Curve {
 public:
  Curve() = default;
  /// Sorts the keys by time; keys with equal times keep their order (the later one wins at that time).
  explicit Curve(std::vector<CurveKey> keys, WrapMode before = WrapMode::Clamp, WrapMode after = WrapMode::Clamp);

  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// Flat tangents at both ends: from (t0, v0) to (t1, v1) along 3x² - 2x³.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  /// Inserts a key in time order.
  void AddKey(CurveKey key);
  const std::vector<CurveKey>& Keys() const { return keys_; }
  WrapMode Before() const { return before_; }
  WrapMode After() const { return after_; }
  void SetWrap(WrapMode before, WrapMode after);

  /// Time of the first and last key (0 when empty).
  float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  /// The curve's value at time t. A NaN time reads as the end.
  float Evaluate(float t) const;

 private:
  float Wrap(float t) const;
  std::size_t SegmentAt(float t) const;

  std::vector<CurveKey> keys_;
  WrapMode before_ = WrapMode::Clamp;
  WrapMode after_ = WrapMode::Clamp;
};

}  // namespace tessarel::motion

TESSAREL_ENUM_NAMES(tessarel::motion::WrapMode, {tessarel::motion::WrapMode::Clamp, "Clamp"},
                    {tessarel::motion::WrapMode::Loop, "Loop"}, {tessarel::motion::WrapMode::PingPong, "PingPong"});
