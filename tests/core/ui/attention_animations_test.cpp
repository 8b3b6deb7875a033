/*
 * Steps a scene through known amounts of time and samples node transforms to check looping pulses,
 * wobbles, shakes and a one-shot scale routine. Time advances through Frames, so each expectation
 * follows from frame count times step. Several tests also destroy the node halfway, since tweens,
 * callbacks and routines must stop with the object they animate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/core_fixture.h"
#include "core/runtime/game_runtime.h"
#include "core/ui/attention_animations.h"
#include "core/ui/scene_survivor.h"
#include "core/ui/ui_extensions.h"
#include "engine/motion/scene/tween_system.h"

namespace tessarel {
namespace {

class AttentionTest : public testing::CoreTest {
 protected:
  // A binary fraction, so that times add up exactly.
  static constexpr double kStep = 0.125;
  // Also a binary fraction, for tests that look for a peak between the coarse samples.
  static constexpr double kFine = 1.0 / 64;

  // Made anew for each test and owned by the scene. After Destroy the reference must no longer be
  // used.
  Node& badge = scene.CreateRoot("Badge");
};

// A turn about z alone, in degrees, signed.
float TurnAboutZ(const Node& node) {
  // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice the arc tangent gives a
  // back with its sign. This holds as long as x and y are zero.
  const glm::quat q = node.localRotation();
  return glm::degrees(2 * std::atan2(q.z, q.w));
}

TEST_F(AttentionTest, APulseBreathesBetweenOneAndOnePointOneInSecondHalves) {
  badge.Add<PulseAnimController>();
  EXPECT_EQ(badge.localScale(), glm::vec3(1, 1, 0));
  // Four steps of 0.125 s make 0.5 s, the middle of the rising second.
  Frames(4, kStep);
  EXPECT_NEAR(badge.localScale().x, 1.05f, 1e-5);
  Frames(4, kStep);
  EXPECT_NEAR(badge.localScale().y, 1.1f, 1e-5);
  Frames(5, kStep);  // the loop turned after 1 s and is half way down
  EXPECT_NEAR(badge.localScale().x, 1.05f, 1e-5);
  EXPECT_EQ(badge.localScale().z, 0);
}

TEST_F(AttentionTest, DisablingAPulseRestsTheScale) {
  auto& pulse = badge.Add<PulseAnimController>();
  Frames(3, kStep);
  pulse.SetEnabled(false);
  // Stopped 0.375 s into the rise, the scale goes to the rest value exactly rather than staying
  // where it was.
  EXPECT_EQ(badge.localScale(), glm::vec3(1, 1, 0));
}

TEST_F(AttentionTest, APromotionBadgeWobblesThenRestsAndPulsesWhenAsked) {
  auto& promotion = badge.Add<PromotionAnimController>();
  promotion.SetPulsing(true);
  float widestTurn = 0, largestScale = 0;
  for (int frame = 0; frame < 96; ++frame) {  // 1.5 s in fine steps, so that no sample only sees the swing's nodes
    Frames(1, kFine);
    widestTurn = std::max(widestTurn, std::abs(TurnAboutZ(badge)));
    largestScale = std::max(largestScale, badge.localScale().x);
  }
  EXPECT_GT(widestTurn, 2);
  // The wobble reaches at most 10 degrees to either side; the rest is float tolerance.
  EXPECT_LE(widestTurn, 10.01f);
  EXPECT_NEAR(TurnAboutZ(badge), 0, 1e-3);  // resting for 2 s after the 1 s punch
  EXPECT_NEAR(largestScale, 1.1f, 1e-3);
  EXPECT_EQ(badge.localScale().z, 0);
  // Both run without end, so they are still active while the wobble is resting.
  EXPECT_TRUE(promotion.mySequence()->IsActive());
  EXPECT_TRUE(promotion.pulseSequence()->IsActive());
}

TEST_F(AttentionTest, APromotionBadgesEndlessTweensDieWithTheirObject) {
  auto& promotion = badge.Add<PromotionAnimController>();
  promotion.SetPulsing(true);
  Frames(3, kStep);
  // Both handles are taken before the node is destroyed, because the controller goes with it.
  const auto wobble = promotion.mySequence();
  const auto pulse = promotion.pulseSequence();
  badge.Destroy();
  Frames(2, kStep);
  EXPECT_FALSE(wobble->IsActive());
  EXPECT_FALSE(pulse->IsActive());
  // An empty runner shows that no other tween was left behind either.
  EXPECT_EQ(Tweens(scene).runner().Count(), 0u);
}

TEST_F(AttentionTest, AShakeSettlesWhereItStartedAndThenCalls) {
  // Away from the origin, so that settling at zero instead of at the start would be noticed.
  badge.SetLocalPosition({10, 20, 0});
  auto& shake = badge.Add<ShakeObjectBehaviour>();
  shake.shakeDirection = {1, 0, 0};
  shake.shakePower = 30;
  shake.shakeDuration = 0.5f;
  int calls = 0;
  shake.ShakeTransform([&] { ++calls; });
  float farthest = 0;
  // 24 fine steps are 0.375 s of a 0.5 s shake: long enough to see it move, too short for the
  // callback.
  for (int frame = 0; frame < 24; ++frame) {
    Frames(1, kFine);
    farthest = std::max(farthest, std::abs(badge.localPosition().x - 10));
    EXPECT_EQ(badge.localPosition().y, 20);
  }
  EXPECT_GT(farthest, 1);
  EXPECT_EQ(calls, 0);
  // Another 0.375 s brings the total to 0.75 s, past the end. The position must match the start
  // exactly, with no remainder of the shake.
  Frames(3, kStep);
  EXPECT_EQ(badge.localPosition(), glm::vec3(10, 20, 0));
  EXPECT_EQ(calls, 1);
}

TEST_F(AttentionTest, AShakeOfADestroyedObjectNeverCalls) {
  auto& shake = badge.Add<ShakeObjectBehaviour>();
  shake.shakeDirection = {0, 1, 0};
  shake.shakePower = 10;
  shake.shakeDuration = 0.5f;
  int calls = 0;
  shake.ShakeTransform([&] { ++calls; });
  Frames(1, kStep);
  badge.Destroy();
  // A full second more, in which the 0.5 s shake would have finished had the node lived.
  Frames(8, kStep);
  EXPECT_EQ(calls, 0);
}

TEST_F(AttentionTest, AScalePulseTopsOutHalfWayAndEndsExactlyAtTheStart) {
  const glm::vec3 start(2, 2, 1);
  auto handle = scene.routines().Start(UIExtensions::ScalePulse(badge, start, 0.5f, 1.2f));
  // Start runs the routine up to its first wait, so the scale is set before a frame has passed.
  EXPECT_EQ(badge.localScale(), start);
  // 0.25 s is the middle of 0.5 s, where the factor peaks: 2 × 1.2 = 2.4.
  Frames(2, kStep);
  EXPECT_NEAR(badge.localScale().x, 2.4f, 1e-5);
  Frames(3, kStep);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(badge.localScale(), start);
}

TEST_F(AttentionTest, AScalePulseEndsQuietlyWithItsNodeOrWithoutADuration) {
  auto handle = scene.routines().Start(UIExtensions::ScalePulse(badge, glm::vec3(1), 0.5f, 1.2f));
  Frames(1, kStep);
  badge.Destroy();
  Frames(2, kStep);
  EXPECT_FALSE(handle.IsRunning());

  Node& other = scene.CreateRoot("Other");
  // With a duration of zero the routine finishes inside Start, with the scale already in place and
  // no frame needed.
  auto instant = scene.routines().Start(UIExtensions::ScalePulse(other, glm::vec3(3), 0, 1.2f));
  EXPECT_FALSE(instant.IsRunning());
  EXPECT_EQ(other.localScale(), glm::vec3(3));
}

TEST_F(AttentionTest, ASceneSurvivorKeepsItsRootAcrossSceneChanges) {
  Node& child = badge.AddChild("Keeper");
  EXPECT_FALSE(GameRuntime::IsKeptAcrossScenes(badge));
  // The survivor sits on a child, but the mark goes to the root above it.
  child.Add<SceneSurvivor>();
  EXPECT_TRUE(GameRuntime::IsKeptAcrossScenes(badge));
}

}  // namespace
}  // namespace tessarel
