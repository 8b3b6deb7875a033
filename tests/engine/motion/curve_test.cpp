#include "engine/motion/curve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tessarel::motion {
namespace {

TEST(Curve, FlatTangentsFollowTheSmoothStep) {
  const Curve curve = Curve::EaseInOut(0, 0, 1, 1);
  for (float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(curve.Evaluate(x), x * x * (3 - 2 * x), 1e-6f);
  const Curve wide = Curve::EaseInOut(2, 10, 4, 30);
  EXPECT_NEAR(wide.Evaluate(3), 20, 1e-5f);
}

TEST(Curve, TangentsShapeTheSegment) {
  // Slope 1 at both ends of a rise of 1 over 1 second is the straight line.
  EXPECT_NEAR(Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}).Evaluate(0.3f), 0.3f, 1e-6f);
  // Out-tangent 2 at the start, flat at the end, over 2 seconds: h00*0 + h10*2*2 + h01*1 + h11*2*0 at s = 0.5.
  const Curve steep({{0, 0, 0, 2}, {2, 1, 0, 0}});
  EXPECT_NEAR(steep.Evaluate(1), 0.125f * 4 + 0.5f, 1e-6f);
  // Only the out-tangent of the left key and the in-tangent of the right key shape the segment between them.
  const Curve outer({{0, 0, 99, 0}, {1, 1, 0, 99}});
  EXPECT_NEAR(outer.Evaluate(0.25f), 0.15625f, 1e-6f);
  const Curve inner({{0, 0, 0, 0}, {1, 1, 8, 0}});
  EXPECT_NEAR(inner.Evaluate(0.5f), 0.5f + 8 * -0.125f, 1e-5f);
  // An infinite tangent holds the value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  const Curve step({{0, 3, 0, inf}, {1, 7, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 3);
  EXPECT_EQ(step.Evaluate(1), 7);
}

TEST(Curve, KeysAreSortedAndEdgesAreSafe) {
  Curve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
  curve.AddKey({0.5f, 100, 0, 0});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[1].time, 0.5f);
  EXPECT_EQ(curve.Evaluate(0.5f), 100);
  EXPECT_EQ(Curve().Evaluate(3), 0);
  EXPECT_EQ(Curve({{2, 5, 0, 0}}).Evaluate(-4), 5);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10);
  EXPECT_EQ(Curve({{1, 4, 0, 0}, {1, 9, 0, 0}}).Evaluate(1), 9);
}

TEST(Curve, WrapModesRepeatTheKeyedRange) {
  const Curve clamp = Curve::Linear(0, 0, 2, 4);
  EXPECT_EQ(clamp.Evaluate(-1), 0);
  EXPECT_EQ(clamp.Evaluate(5), 4);

  Curve loop = Curve::Linear(0, 0, 2, 4);
  loop.SetWrap(WrapMode::Loop, WrapMode::Loop);
  EXPECT_NEAR(loop.Evaluate(2.5f), 1, 1e-5f);
  EXPECT_NEAR(loop.Evaluate(-0.5f), 3, 1e-5f);

  Curve pingPong = Curve::Linear(0, 0, 2, 4);
  pingPong.SetWrap(WrapMode::Clamp, WrapMode::PingPong);
  EXPECT_NEAR(pingPong.Evaluate(2.5f), 3, 1e-5f);
  EXPECT_NEAR(pingPong.Evaluate(4.5f), 1, 1e-5f);

  EXPECT_EQ(ParseEnum<WrapMode>("pingpong"), WrapMode::PingPong);
  EXPECT_EQ(ParseEnum<WrapMode>("Bounce"), std::nullopt);
}

}  // namespace
}  // namespace tessarel::motion
