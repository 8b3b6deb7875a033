/*
 * Checks how the simulated phone's position turns into an acceleration vector and an orientation,
 * and how commands, keys and shakes change them. Standing upright at rest, the vector is (0, -1,
 * 0). A command changes the target at once, while the vector takes kTurnSeconds to get there, so
 * the tests let it settle before they compare orientations.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/device_motion.h"
#include "input_fixture.h"

namespace tessarel {
namespace {

TEST(DeviceOrientationTest, EachOrientationNeedsItsAxisBeyondTheThreshold) {
  // The cases close in on the threshold: 0.86 along one axis is enough and 0.84 is not. With 0.6
  // on two axes neither is strong enough, so the result is Unknown.
  const std::pair<glm::vec3, DeviceOrientation> cases[] = {
      {{0, -1, 0}, DeviceOrientation::Portrait},          {{0, -0.9f, -0.3f}, DeviceOrientation::Portrait},
      {{0, -0.84f, -0.5f}, DeviceOrientation::Unknown},   {{0, 0.9f, 0}, DeviceOrientation::PortraitUpsideDown},
      {{-0.86f, 0, 0}, DeviceOrientation::LandscapeLeft}, {{0.86f, 0.1f, 0}, DeviceOrientation::LandscapeRight},
      {{0.3f, 0.3f, -0.9f}, DeviceOrientation::FaceUp},   {{0, 0, 1}, DeviceOrientation::FaceDown},
      {{0.6f, 0.6f, 0}, DeviceOrientation::Unknown},
  };
  for (const auto& [a, expected] : cases)
    EXPECT_EQ(OrientationFromAcceleration(a), expected) << a.x << "," << a.y << "," << a.z;
}

class DeviceMotionTest : public InputTest {
 protected:
  DeviceMotion& motion = input.motion();
  // The extra 0.05 s makes sure that the turn is over, even if the frames do not add up to exactly
  // its length.
  void Settle() { Wait(DeviceMotion::kTurnSeconds + 0.05); }
};

TEST_F(DeviceMotionTest, AtRestThePhoneStandsUprightInPortrait) {
  Frame();
  EXPECT_EQ(motion.acceleration(), glm::vec3(0, -1, 0));
  EXPECT_EQ(motion.orientation(), DeviceOrientation::Portrait);
  EXPECT_FALSE(motion.IsShaking());
}

// One row of the tilt test: the commands start from upright portrait, and the last two fields are
// the orientation and the vector expected once the phone has settled.
struct TiltCase {
  const char* name;
  std::function<void(DeviceMotion&)> commands;
  DeviceOrientation expected;
  glm::vec3 acceleration;
};

TEST_F(DeviceMotionTest, CommandsTiltThePhoneSmoothlyToEachOrientation) {
  const TiltCase cases[] = {
      {"turn left", [](DeviceMotion& m) { m.TurnLeft(); }, DeviceOrientation::LandscapeLeft, {-1, 0, 0}},
      {"turn right", [](DeviceMotion& m) { m.TurnRight(); }, DeviceOrientation::LandscapeRight, {1, 0, 0}},
      {"turn left twice",
       [](DeviceMotion& m) {
         // No frame runs between the two turns, so the second has to build on the target of the
         // first and not on the vector, which has not moved yet.
         m.TurnLeft();
         m.TurnLeft();
       },
       DeviceOrientation::PortraitUpsideDown,
       {0, 1, 0}},
      {"face up", [](DeviceMotion& m) { m.FaceUp(); }, DeviceOrientation::FaceUp, {0, 0, -1}},
      {"face down", [](DeviceMotion& m) { m.FaceDown(); }, DeviceOrientation::FaceDown, {0, 0, 1}},
      {"face up, then stand up again",
       [](DeviceMotion& m) {
         // A second FaceUp() undoes the first and stands the phone up again.
         m.FaceUp();
         m.FaceUp();
       },
       DeviceOrientation::Portrait,
       {0, -1, 0}},
      {"turning while face up spins it on the desk",
       [](DeviceMotion& m) {
         // Lying flat, a turn leaves the direction of the vector as it is, so the phone still
         // counts as face up.
         m.FaceUp();
         m.TurnLeft();
       },
       DeviceOrientation::FaceUp,
       {0, 0, -1}},
      {"tilt straight to landscape right",
       [](DeviceMotion& m) { m.TiltTo(DeviceOrientation::LandscapeRight); },
       DeviceOrientation::LandscapeRight,
       {1, 0, 0}},
  };
  for (const TiltCase& c : cases) {
    // The cases share one phone, so each begins by bringing it back to the position its commands
    // assume.
    motion.TiltTo(DeviceOrientation::Portrait);
    Settle();
    c.commands(motion);
    EXPECT_EQ(motion.target(), c.expected) << c.name;
    Wait(DeviceMotion::kTurnSeconds / 2);
    // Halfway through the turn the new orientation must not be reported yet. The case that ends in
    // Portrait is left out, since it also starts there.
    if (c.expected != DeviceOrientation::Portrait) {
      EXPECT_NE(motion.orientation(), c.expected) << c.name;
    }
    Settle();
    EXPECT_EQ(motion.orientation(), c.expected) << c.name;
    const glm::vec3 a = motion.acceleration();
    EXPECT_NEAR(glm::length(a - c.acceleration), 0, 1e-4) << c.name;
  }
}

TEST_F(DeviceMotionTest, KeysMoveThePhoneAndBackIsReported) {
  int backs = 0;
  input.onBack.Add([&] { ++backs; });
  // Both keys arrive before the same frame: one starts a turn, the other raises onBack.
  input.Feed(KeyEvent{Key::TurnLeft});
  input.Feed(KeyEvent{Key::Back});
  Frame();
  EXPECT_EQ(backs, 1);
  Settle();
  EXPECT_EQ(motion.orientation(), DeviceOrientation::LandscapeLeft);
}

TEST_F(DeviceMotionTest, AShakePassesTheThresholdOnceForAListenerCountingEveryFifthOfASecond) {
  Frame();
  motion.Shake();
  // As the game's shake listeners count: at least 0.2 s of real time between two shakes.
  int shakes = 0, shakenFrames = 0, lengthwiseFrames = 0;
  double lastShake = -1;
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    const glm::vec3 a = motion.acceleration();
    lengthwiseFrames += std::abs(a.y) >= DeviceMotion::kShakeThreshold;
    if (!motion.IsShaking()) continue;
    ++shakenFrames;
    // The shake stays above the threshold for several frames, and the gap of 0.2 s makes them
    // count as one. A negative lastShake means none has been counted yet.
    if (lastShake < 0 || Clock().unscaledTime >= lastShake + 0.2) {
      ++shakes;
      lastShake = Clock().unscaledTime;
    }
  }
  EXPECT_EQ(shakes, 1);
  EXPECT_GE(shakenFrames, 3);
  // Equal counts show that the shake runs along the y axis, the length of the phone.
  EXPECT_EQ(lengthwiseFrames, shakenFrames);
  // By the end of the 40 frames the shake has died away and the vector is exactly back at rest.
  EXPECT_EQ(motion.acceleration(), glm::vec3(0, -1, 0));
  EXPECT_EQ(motion.orientation(), DeviceOrientation::Portrait);
}

}  // namespace
}  // namespace tessarel
