/*
 * Checks the easing functions by their end points, known middle values, overall shape and names.
 * Several tests walk through all values from 0 to kEaseCount by casting, so a newly added ease is
 * covered by them without being listed, and IsMonotone must then class it rightly.
 */
#include "engine/motion/ease.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tessarel::motion {
namespace {

// Tells which eases are expected to rise steadily and stay within 0 to 1. An unlisted ease counts
// as monotone, so a new one that overshoots or swings has to be added here.
bool IsMonotone(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
      return false;
    default:
      return true;
  }
}

// The ends are compared exactly, not nearly. Input outside 0 to 1 is clamped, and NaN gives the
// end value 1.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseValue(ease, 0), 0) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1), 1) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 1) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 2), 1) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, -1), 0) << EaseName(ease);
  }
}

TEST(Ease, MidpointsMatchTheirShapes) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Values follow from the formulas at 0.5: InQuart is 0.5^4 = 0.0625, OutQuad is 1 - 0.5^2 =
  // 0.75, and InExpo is 2^-5 = 1/32.
  const Case cases[] = {
      {Ease::Linear, 0.5f},
      {Ease::InQuad, 0.25f},
      {Ease::OutQuad, 0.75f},
      {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f},
      {Ease::InQuart, 0.0625f},
      {Ease::InQuint, 0.03125f},
      {Ease::OutSine, std::sqrt(0.5f)},
      {Ease::InSine, 1 - std::sqrt(0.5f)},
      {Ease::InExpo, 1 / 32.0f},
      {Ease::Smooth, 0.5f},
      {Ease::OutBounce, 0.765625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << EaseName(c.ease);
  // Symmetric in-out shapes pass the middle at one half.
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                    Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << EaseName(ease);
  }
  // Linear and Smooth agree at the middle, so a second point tells them apart: 0.25^2 * (3 - 0.5)
  // = 0.15625.
  EXPECT_NEAR(EaseValue(Ease::Smooth, 0.25f), 0.15625f, 1e-6f);
}

TEST(Ease, MonotoneEasesNeverTurnBackAndTheOthersDo) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    float previous = 0;
    bool turned = false;
    bool outside = false;
    for (int step = 1; step <= 1000; ++step) {
      const float value = EaseValue(ease, static_cast<float>(step) / 1000);
      // The small tolerance keeps float rounding between neighbouring steps from counting as a
      // turn.
      turned |= value < previous - 1e-6f;
      outside |= value < -1e-6f || value > 1 + 1e-6f;
      previous = value;
    }
    // One fault is enough to be non-monotone: a bounce turns back without leaving 0 to 1.
    EXPECT_EQ(!turned && !outside, IsMonotone(ease)) << EaseName(ease);
  }
}

TEST(Ease, NamesRoundTripAndParseIgnoringCase) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  EXPECT_EQ(ParseEase("inoutsine"), Ease::InOutSine);
  EXPECT_EQ(ParseEase("OUTCUBIC"), Ease::OutCubic);
  EXPECT_EQ(ParseEase("smooth"), Ease::Smooth);
  // A name that lacks its last letter must be refused, not matched as a prefix.
  EXPECT_EQ(ParseEase("InOutSin"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
}

}  // namespace
}  // namespace tessarel::motion
