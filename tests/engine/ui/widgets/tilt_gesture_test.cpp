/*
 * Turns and shakes a simulated phone through the input system's motion and counts how often a
 * TiltGesture fires. The scene is stepped by hand at 60 frames a second, so a turn has time to
 * complete. The phone starts upright, and a gesture fires on arriving at its orientation, not for
 * staying there.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets/tilt_gesture.h"

namespace tessarel::ui {
namespace {

class TiltGestureTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Update(1.0 / 60);
      scene.EndFrame();
    }
  }
  Scene scene;
};

TEST_F(TiltGestureTest, FiresOnceEachTimeThePhoneGetsThere) {
  auto& tilt = scene.CreateRoot("Phone").Add<TiltGesture>();
  int count = 0;
  tilt.tilted.Add([&] { ++count; });
  auto& motion = scene.System<InputSystem>().motion();
  Frames(5);
  EXPECT_EQ(count, 0);
  motion.TurnLeft();
  // Forty frames, two thirds of a second, cover the turn and some holding, which must not count
  // again.
  Frames(40);
  EXPECT_EQ(count, 1);
  motion.TiltTo(DeviceOrientation::Portrait);
  Frames(40);
  motion.TurnLeft();
  Frames(40);
  EXPECT_EQ(count, 2);
}

TEST_F(TiltGestureTest, AnOrientationAlreadyHeldWaitsToBeLeftFirst) {
  auto& tilt = scene.CreateRoot("Phone").Add<TiltGesture>();
  // The phone already stands this way.
  tilt.orientation = DeviceOrientation::Portrait;
  int count = 0;
  tilt.tilted.Add([&] { ++count; });
  Frames(10);
  EXPECT_EQ(count, 0);
}

TEST_F(TiltGestureTest, ShakeCountsOnce) {
  auto& tilt = scene.CreateRoot("Phone").Add<TiltGesture>();
  tilt.shake = true;
  int count = 0;
  tilt.tilted.Add([&] { ++count; });
  Frames(3);
  scene.System<InputSystem>().motion().Shake();
  // A whole second of frames follows a single shake, yet it counts once.
  Frames(60);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace tessarel::ui
