// Easing functions: how a motion spreads its change over its duration.
#pragma once

#include <optional>
#include <string_view>

namespace tessarel::motion {

/// The standard easing shapes. "In" starts slowly, "Out" ends slowly, "InOut" does both. Back overshoots, Elastic
/// oscillates past its ends and Bounce rebounds off them; the others are monotone. Smooth is 3t² - 2t³.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Smooth,
};

/// The ease a tween uses when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Every ease, in declaration order.
inline constexpr int kEaseCount = static_cast<int>(Ease::Smooth) + 1;

/// The eased amount for progress t. Every ease gives exactly 0 at t = 0 and 1 at t = 1; t is clamped to 0..1 and a NaN
/// counts as finished (1), so a zero-length motion still lands on its end.
float EaseValue(Ease ease, float t);

/// The name templates use, as spelled in the enumeration ("InOutSine").
std::string_view EaseName(Ease ease);

/// Reads a name written by EaseName, ignoring case; none when it names no ease.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace tessarel::motion
