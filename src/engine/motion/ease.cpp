/*
 * Turns a motion's linear progress into eased progress and converts eases to and from their names.
 * EaseValue settles both ends and NaN itself, then passes progress strictly between 0 and 1 to
 * Shape, which picks the formula for the ease. Nothing here keeps state. The enumeration's numeric
 * values tie the parts together, because the name table is indexed by them in both directions.
 */
#include "engine/motion/ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/motion/name_match.h"

namespace tessarel::motion {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back shapes overshoot: with this value BackIn dips to about -0.1 near t = 0.42,
// and BackOut mirrors it to about 1.1.
constexpr float kBack = 1.70158f;

// The order must match Ease: EaseName indexes this table by the enumeration's value and ParseEase
// casts an index back. A missing entry would still compile, leaving an empty name at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce", "Smooth",
};

float PowerIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float PowerOut(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
// The halves mirror each other and meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t
// = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowerInOut(float t, int n) {
  const float k = static_cast<float>(n);
  return t < 0.5f ? std::pow(2.0f, k - 1) * std::pow(t, k) : 1 - std::pow(-2 * t + 2, k) / 2;
}

// The bare power never reaches zero: at t = 0 it would give 2^-10, about 0.001, hence the explicit
// end.
float ExpoIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float ExpoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float ExpoInOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float CircIn(float t) { return 1 - std::sqrt(1 - t * t); }
float CircOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float CircInOut(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

float BackIn(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float BackOut(float t) { return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * (t - 1) * (t - 1); }
float BackInOut(float t) {
  // Each half spans only half the range, which would halve the overshoot; the larger constant
  // brings it back to about a tenth.
  const float c = kBack * 1.525f;
  if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
  const float u = 2 * t - 2;
  return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float ElasticIn(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float ElasticOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
float ElasticInOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float wave = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * wave) / 2 : std::pow(2.0f, -20 * t + 10) * wave / 2 + 1;
}

float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  const auto arc = [](float u, float lift) { return n * u * u + lift; };
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) { return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }

float Shape(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return PowerIn(t, 2);
    case Ease::OutQuad:
      return PowerOut(t, 2);
    case Ease::InOutQuad:
      return PowerInOut(t, 2);
    case Ease::InCubic:
      return PowerIn(t, 3);
    case Ease::OutCubic:
      return PowerOut(t, 3);
    case Ease::InOutCubic:
      return PowerInOut(t, 3);
    case Ease::InQuart:
      return PowerIn(t, 4);
    case Ease::OutQuart:
      return PowerOut(t, 4);
    case Ease::InOutQuart:
      return PowerInOut(t, 4);
    case Ease::InQuint:
      return PowerIn(t, 5);
    case Ease::OutQuint:
      return PowerOut(t, 5);
    case Ease::InOutQuint:
      return PowerInOut(t, 5);
    case Ease::InExpo:
      return ExpoIn(t);
    case Ease::OutExpo:
      return ExpoOut(t);
    case Ease::InOutExpo:
      return ExpoInOut(t);
    case Ease::InCirc:
      return CircIn(t);
    case Ease::OutCirc:
      return CircOut(t);
    case Ease::InOutCirc:
      return CircInOut(t);
    case Ease::InBack:
      return BackIn(t);
    case Ease::OutBack:
      return BackOut(t);
    case Ease::InOutBack:
      return BackInOut(t);
    case Ease::InElastic:
      return ElasticIn(t);
    case Ease::OutElastic:
      return ElasticOut(t);
    case Ease::InOutElastic:
      return ElasticInOut(t);
    case Ease::InBounce:
      return BounceIn(t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return BounceInOut(t);
    case Ease::Smooth:
      return t * t * (3 - 2 * t);
  }
  // Reached only by a value outside the enumeration, which then moves linearly; EaseName answers
  // "Linear" for it too.
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // Exact ends keep chained motions seamless, whatever rounding the formulas carry.
  if (!(t < 1)) return 1;
  // NaN has already left through the negated comparison above, which is true for it where t >= 1
  // would be false.
  if (t <= 0) return 0;
  return Shape(ease, t);
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (SameNameIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace tessarel::motion
